/*
 * Keeps recently shaped single lines, newest first: a hit moves to the front, a miss is shaped and
 * added there.
 */
#include "platform/render/LineCache.h"

#include <algorithm>

namespace render {

const TextBlock& LineCache::line(const std::string& text, const ui::Font& font) {
    const auto found = std::find_if(lines_.begin(), lines_.end(),
                                    [&](const Line& line) { return line.font == font && line.text == text; });
    if (found != lines_.end()) {
        // Splicing moves the node without copying, so the block stays where it was.
        lines_.splice(lines_.begin(), lines_, found);
        return *lines_.front().block;
    }
    ui::TextLimits oneLine;
    oneLine.lines = 1;
    lines_.push_front({text, font, std::make_unique<TextBlock>(fonts_, text, font, oneLine)});
    // A seventeenth line drops the least recently drawn.
    if (lines_.size() > kLinesKept) lines_.pop_back();
    return *lines_.front().block;
}

}  // namespace render
