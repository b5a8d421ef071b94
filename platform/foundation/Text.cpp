/*
 * Wraps ICU for the Unicode operations the application needs on UTF-8 texts. Texts go to ICU's
 * UTF-16 strings only when they hold non-ASCII bytes. Length and lower case take an ASCII
 * shortcut, matches compiles and runs a pattern on each call, and the two UTF-8 helpers work on
 * raw bytes: one validates with ICU's U8_NEXT, the other encodes by hand.
 */
#include "platform/foundation/Text.h"

#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/foundation/Log.h"

namespace ns {

namespace {
icu::UnicodeString fromUtf8(std::string_view text) {
    // Ill-formed input becomes U+FFFD here, so the length counts each bad sequence as one unit.
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

// Most texts here (page commands, addresses, keys) are ASCII, where a byte is a UTF-16 unit and
// lower case is a's to z's: they need not reach ICU, whose pages a launch would touch for them.
bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
}  // namespace

std::size_t Text::utf16Length(std::string_view text) {
    // Any byte at or above 0x80 sends the whole text through ICU, even if only one character is
    // non-ASCII.
    if (isAscii(text)) return text.size();
    return static_cast<std::size_t>(fromUtf8(text).length());
}

std::string Text::lowercased(std::string_view text) {
    std::string result;
    if (isAscii(text)) {
        result.reserve(text.size());
        for (const char c : text)
            result += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        return result;
    }
    // The root locale keeps the result the same whatever the user's language.
    fromUtf8(text).toLower(icu::Locale::getRoot()).toUTF8String(result);
    return result;
}

bool Text::matches(std::string_view text, std::string_view pattern) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(fromUtf8(pattern), 0, status));
    if (U_FAILURE(status)) {
        log("text: regular expression does not compile: " + std::string(pattern));
        return false;
    }
    // Held in a named variable so that it outlives the matcher, which reads its input string in
    // place.
    const icu::UnicodeString subject = fromUtf8(text);
    std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(subject, status));
    if (U_FAILURE(status)) return false;
    // matches() requires the whole subject to match, unlike find(). "ab" against "a" is false.
    const bool whole = matcher->matches(status);
    return U_SUCCESS(status) && whole;
}

bool Text::isWellFormedUtf8(std::string_view bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<std::int32_t>(bytes.size());
    std::int32_t at = 0;
    while (at < length) {
        UChar32 c;
        // U8_NEXT advances at past one sequence and sets c negative when the sequence is
        // ill-formed.
        U8_NEXT(data, at, length, c);
        if (c < 0) return false;
    }
    return true;
}

void Text::appendUtf8(std::string& text, char32_t point) {
    if (point < 0x80) {
        text += static_cast<char>(point);
    } else if (point < 0x800) {
        // Example: U+00E9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
        text += static_cast<char>(0xC0 | (point >> 6));
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        // Example: U+20AC gives 0xE2, then 0x82 and 0xAC.
        text += static_cast<char>(0xE0 | (point >> 12));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (point >> 18));
        text += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    }
}

}  // namespace ns
