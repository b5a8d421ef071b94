#include "platform/ui/LineBreaks.h"

#include <unicode/utf8.h>

#include <cstdint>

namespace ui {

bool breaksLine(char32_t character) {
    switch (character) {
        case U'\n':
        case U'\v':
        case U'\f':
        case U'\r':
        case U'\u0085':
        case U'\u2028':
        case U'\u2029':
            return true;
        default:
            return false;
    }
}

std::string onOneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t copied = 0;
    std::int32_t at = 0;
    // A paste may be megabytes: the text is copied in runs between its line breaks.
    while (at < length) {
        const auto byte = static_cast<unsigned char>(text[static_cast<std::size_t>(at)]);
        if (byte >= 0x20 && byte < 0x80) {
            ++at;  // printable ASCII, never a line break
            continue;
        }
        const std::int32_t start = at;
        UChar32 character = 0;
        U8_NEXT(text.data(), at, length, character);
        if (character < 0 || !breaksLine(static_cast<char32_t>(character))) continue;
        // A carriage return and its line feed are one blank.
        if (character == '\r' && at < length && text[static_cast<std::size_t>(at)] == '\n') ++at;
        line.append(text.data() + copied, static_cast<std::size_t>(start - copied));
        line += ' ';
        copied = at;
    }
    line.append(text.data() + copied, static_cast<std::size_t>(length - copied));
    return line;
}

}  // namespace ui
