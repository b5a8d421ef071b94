/*
 * Keeps one process-wide measurer in a function-local static, starting as the fixed-advance
 * measurer. It also keeps a generation counter that each `setShared` bumps, so cached measurements
 * can tell they are stale. The base `characterAdvances` splits a text at its character boundaries
 * and measures each piece alone on one line.
 */
#include "platform/ui/TextMeasurer.h"

#include "platform/ui/CharacterBoundaries.h"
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
    const CharacterBoundaries boundaries(text);
    std::vector<double> advances;
    advances.reserve(boundaries.count());
    // Each character is the UTF-8 slice between consecutive boundaries, so the last one ends at
    // utf8Offset(count()).
    for (std::size_t character = 0; character < boundaries.count(); ++character) {
        const std::size_t start = boundaries.utf8Offset(character);
        const auto one = text.substr(start, boundaries.utf8Offset(character + 1) - start);
        advances.push_back(measure(one, font, oneLine).width);
    }
    return advances;
}

const TextMeasurer& TextMeasurer::shared() {
    return *current();
}

void TextMeasurer::setShared(std::shared_ptr<const TextMeasurer> measurer) {
    // A null pointer installs a fresh fixed-advance measurer, so `shared()` always has one to
    // dereference.
    current() = measurer ? std::move(measurer) : std::make_shared<FixedAdvanceTextMeasurer>();
    ++currentGeneration();
}

std::uint64_t TextMeasurer::generation() {
    return currentGeneration();
}

}  // namespace ui
