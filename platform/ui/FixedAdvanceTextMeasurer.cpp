/*
 * Sizes text as a grid of equal cells: line feeds start new lines, long lines wrap at a fixed
 * character count, and the size is the widest line by the line count, scaled by the font size.
 */
#include "platform/ui/FixedAdvanceTextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace ui {

namespace {

std::size_t codePoints(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        // Counts every byte except UTF-8 continuation bytes, which gives one per code point.
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

}  // namespace

Size FixedAdvanceTextMeasurer::measure(std::string_view text, const Font& font,
                                       const TextLimits& limits) const {
    if (text.empty()) return {};
    const double advance = font.pointSize() * advancePerPoint_;
    // Without a finite width or a positive advance nothing wraps; at least one character always
    // fits on a line.
    const std::size_t perLine =
        std::isfinite(limits.width) && advance > 0
            ? std::max<std::size_t>(1, static_cast<std::size_t>(limits.width / advance))
            : std::numeric_limits<std::size_t>::max();
    const std::size_t maxLines = limits.lines > 0 ? static_cast<std::size_t>(limits.lines)
                                                  : std::numeric_limits<std::size_t>::max();

    std::size_t lines = 0;
    std::size_t widest = 0;
    std::size_t start = 0;
    while (lines < maxLines) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::size_t count = codePoints(text.substr(start, end - start));
        // Seven characters at three per line take 1 + 6 / 3 = 3 lines, and an empty line still
        // takes one.
        const std::size_t wrapped = count == 0 ? 1 : 1 + (count - 1) / perLine;
        lines += std::min(wrapped, maxLines - lines);
        widest = std::max(widest, std::min(count, perLine));
        if (end == text.size()) break;
        start = end + 1;
    }
    return {static_cast<double>(widest) * advance,
            static_cast<double>(lines) * font.pointSize() * lineHeightPerPoint_};
}

}  // namespace ui
