#include "platform/foundation/Text.h"

#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <memory>

#include "platform/foundation/Log.h"

namespace ns {

namespace {
icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}
}  // namespace

std::size_t Text::utf16Length(std::string_view text) {
    return static_cast<std::size_t>(fromUtf8(text).length());
}

std::string Text::lowercased(std::string_view text) {
    std::string result;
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
    const icu::UnicodeString subject = fromUtf8(text);
    std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(subject, status));
    if (U_FAILURE(status)) return false;
    const bool whole = matcher->matches(status);
    return U_SUCCESS(status) && whole;
}

bool Text::isWellFormedUtf8(std::string_view bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<std::int32_t>(bytes.size());
    std::int32_t at = 0;
    while (at < length) {
        UChar32 c;
        U8_NEXT(data, at, length, c);
        if (c < 0) return false;
    }
    return true;
}

}  // namespace ns
