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

const TextMeasurer& TextMeasurer::shared() {
    return *current();
}

void TextMeasurer::setShared(std::shared_ptr<const TextMeasurer> measurer) {
    current() = measurer ? std::move(measurer) : std::make_shared<FixedAdvanceTextMeasurer>();
}

}  // namespace ui
