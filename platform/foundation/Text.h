#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ns {

// Unicode work on UTF-8 texts (ICU). Ill-formed UTF-8 counts as U+FFFD per bad sequence.
class Text {
public:
    // Length in UTF-16 code units, as the phone platform counts characters.
    static std::size_t utf16Length(std::string_view text);
    // Lower case without regard to any locale.
    static std::string lowercased(std::string_view text);
    // Whether the whole text matches the ICU regular expression. A pattern that does not
    // compile matches nothing (logged).
    static bool matches(std::string_view text, std::string_view pattern);
    // Whether the bytes are well-formed UTF-8: no overlong forms, no surrogates.
    static bool isWellFormedUtf8(std::string_view bytes);
    // Appends a code point below 2^21 in UTF-8's bit pattern. Surrogates are written too, as
    // ill-formed bytes: a reader that decodes references checks the whole text afterwards.
    static void appendUtf8(std::string& text, char32_t point);
};

}  // namespace ns
