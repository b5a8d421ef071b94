#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// A range of a text counted in UTF-16 units, as text-field delegates receive it.
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// UTF-8 texts edited in UTF-16 units (ns::Text::utf16Length measures them).
// The text with the range replaced; empty when the range reaches past the text's end.
std::optional<std::string> replacingUtf16Range(std::string_view text, TextRange range,
                                               std::string_view replacement);

// The longest start of the text that holds at most `units` UTF-16 units and ends between two
// characters; it reads no further than that start.
std::string_view utf16Prefix(std::string_view text, std::size_t units);

}  // namespace ui
