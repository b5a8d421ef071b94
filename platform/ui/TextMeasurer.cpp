#include "platform/ui/TextMeasurer.h"

#include "platform/ui/FixedAdvanceTextMeasurer.h"

namespace ui {

namespace {

std::shared_ptr<const TextMeasurer>& current() {
    static std::shared_ptr<const TextMeasurer> measurer =
        std::make_shared<FixedAdvanceTextMeasurer>();
    return measurer;
}

}  // namespace

double TextMeasurer::lineAdvance(std::string_view text, const Font& font) const {
    TextLimits oneLine;
    oneLine.lines = 1;
    return measure(text, font, oneLine).width;
}

const TextMeasurer& TextMeasurer::shared() {
    return *current();
}

void TextMeasurer::setShared(std::shared_ptr<const TextMeasurer> measurer) {
    current() = measurer ? std::move(measurer) : std::make_shared<FixedAdvanceTextMeasurer>();
}

}  // namespace ui
