/*
 * Edits and trims UTF-8 text in UTF-16 units. `replacingUtf16Range` converts to an ICU
 * UnicodeString, replaces and converts back. `utf16Prefix` walks the UTF-8 bytes with U8_NEXT,
 * counting units without converting the text.
 */
#include "platform/ui/Utf16.h"

#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace ui {

namespace {

icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

}  // namespace

std::optional<std::string> replacingUtf16Range(std::string_view text, TextRange range,
                                               std::string_view replacement) {
    auto units = fromUtf8(text);
    const auto length = static_cast<std::size_t>(units.length());
    // Location is checked first, so `length - range.location` cannot underflow. A range ending
    // exactly at the text's end is accepted.
    if (range.location > length || range.length > length - range.location) return std::nullopt;
    units.replace(static_cast<int32_t>(range.location), static_cast<int32_t>(range.length),
                  fromUtf8(replacement));
    std::string result;
    units.toUTF8String(result);
    return result;
}

std::string_view utf16Prefix(std::string_view text, std::size_t units) {
    // Byte lengths beyond int32 are cut to what U8_NEXT can index.
    const auto length = static_cast<std::int32_t>(
        std::min<std::size_t>(text.size(), std::numeric_limits<std::int32_t>::max()));
    std::int32_t at = 0;
    std::size_t taken = 0;
    while (at < length) {
        std::int32_t next = at;
        UChar32 character = 0;
        U8_NEXT(text.data(), next, length, character);
        // A code point above U+FFFF takes a surrogate pair, two units. For example, "ab" followed
        // by an emoji, with 3 units, stops before the emoji (1, 2, then 4) and returns "ab".
        taken += character > 0xFFFF ? 2 : 1;
        if (taken > units) break;
        at = next;
    }
    return text.substr(0, static_cast<std::size_t>(at));
}

}  // namespace ui
