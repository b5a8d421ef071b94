#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/CharacterBoundaries.h"
#include "platform/ui/Font.h"

namespace ui {

// What a one-line field draws for its text, and where each boundary between its characters
// stands. The drawn text has one character for each character of the field's text, on one line
// whatever the text holds: a secure field's characters are bullets, a character that breaks a
// line is a blank, an ill-formed sequence or a zero (which would end the text for the shaper)
// is U+FFFD. The shared text measurer shapes it once; the field keeps it until its text, font or
// secure entry, or the measurer, change, so that a caret move, a tap and a frame measure nothing.
// Main thread only.
class ShownText {
public:
    ShownText(std::string_view text, bool secure, const Font& font);

    // The text as drawn.
    const std::string& text() const { return shown_; }
    // The boundaries of the field's own text.
    const CharacterBoundaries& boundaries() const { return boundaries_; }
    double width() const { return offsets_.back(); }
    // How far from the text's start a boundary stands.
    double offsetOf(std::size_t boundary) const { return offsets_.at(boundary); }
    // The boundary nearest to an offset from the text's start.
    std::size_t boundaryNearest(double offset) const;
    // False once another measurer is shared than the one that shaped it.
    bool isCurrent() const;

private:
    CharacterBoundaries boundaries_;
    std::string shown_;
    // One more than the characters: the offset of each boundary, never decreasing.
    std::vector<double> offsets_;
    std::uint64_t measurerGeneration_;
};

}  // namespace ui
