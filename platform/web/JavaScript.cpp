/*
 * Builds JavaScript string literals from arbitrary text by copying it byte by byte and escaping
 * whatever would end the literal or a script element.
 */
#include "platform/web/JavaScript.h"

#include <cstdio>

namespace web {

namespace {

// U+2028 and U+2029 end a line inside a JavaScript literal; in UTF-8 they are E2 80 A8/A9.
bool isLineSeparatorAt(std::string_view text, std::size_t i) {
    // A sequence cut off at the end of the text does not match and is copied byte by byte.
    return i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xE2 &&
           static_cast<unsigned char>(text[i + 1]) == 0x80 &&
           (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
            static_cast<unsigned char>(text[i + 2]) == 0xA9);
}

std::string escapedControl(unsigned char c) {
    switch (c) {
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        default: {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            return buffer;
        }
    }
}

}  // namespace

std::string JavaScript::quoted(std::string_view text, Quote quote) {
    const auto mark = static_cast<char>(quote);
    std::string result(1, mark);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Both quote marks are escaped, whichever one encloses the literal.
        if (c == '\\' || c == '"' || c == '\'') {
            result += '\\';
            result += static_cast<char>(c);
        } else if (c == '/' && i > 0 && text[i - 1] == '<') {
            result += "\\/";
        } else if (c < 0x20 || c == 0x7F) {
            result += escapedControl(c);
        } else if (isLineSeparatorAt(text, i)) {
            result += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            // Together with the loop's increment this steps past all three bytes of the separator.
            i += 2;
        } else {
            result += static_cast<char>(c);
        }
    }
    result += mark;
    return result;
}

}  // namespace web
