#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace ui {

// The places between a UTF-8 text's characters (code points), numbered from 0 (before the
// first) to count() (after the last), with where each lies in the text's bytes and in its UTF-16
// units. An ill-formed sequence counts as one character of one unit, as the UTF-16 conversion
// turns it into one replacement character.
class CharacterBoundaries {
public:
    explicit CharacterBoundaries(std::string_view text);

    // How many characters the text holds.
    std::size_t count() const { return utf8_.size() - 1; }
    std::size_t utf8Offset(std::size_t boundary) const { return utf8_.at(boundary); }
    std::size_t utf16Offset(std::size_t boundary) const { return utf16_.at(boundary); }
    // The last boundary at or before a UTF-16 offset (past the end: the last one).
    std::size_t atOrBeforeUtf16Offset(std::size_t units) const;

private:
    std::vector<std::size_t> utf8_;
    std::vector<std::size_t> utf16_;
};

}  // namespace ui
