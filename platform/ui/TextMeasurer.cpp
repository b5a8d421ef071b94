#include "platform/ui/TextMeasurer.h"

#include <unicode/utf8.h>

#include "platform/ui/FixedAdvanceTextMeasurer.h"

namespace ui {

namespace {

std::shared_ptr<const TextMeasurer>& current() {
    static std::shared_ptr<const TextMeasurer> measurer =
        std::make_shared<FixedAdvanceTextMeasurer>();
    return measurer;
}

std::uint64_t& currentGeneration() {
    static std::uint64_t generation = 0;
    return generation;
}

}  // namespace

std::vector<double> TextMeasurer::characterAdvances(std::string_view text, const Font& font) const {
    TextLimits oneLine;
    oneLine.lines = 1;
    std::vector<double> advances;
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t at = 0;
    while (at < length) {
        const std::int32_t start = at;
        UChar32 character = 0;
        U8_NEXT(text.data(), at, length, character);
        advances.push_back(measure(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)),
                                   font, oneLine)
                               .width);
    }
    return advances;
}

const TextMeasurer& TextMeasurer::shared() {
    return *current();
}

void TextMeasurer::setShared(std::shared_ptr<const TextMeasurer> measurer) {
    current() = measurer ? std::move(measurer) : std::make_shared<FixedAdvanceTextMeasurer>();
    ++currentGeneration();
}

std::uint64_t TextMeasurer::generation() {
    return currentGeneration();
}

}  // namespace ui
