/*
 * Checks account inputs with plain character tests. Name and phone lengths count bytes, password
 * length counts UTF-16 units through ns::Text, and names are compared in lower case.
 */
#include "tools/sandbox/AccountRules.h"

#include <algorithm>

#include "platform/foundation/Text.h"

namespace {

constexpr std::size_t kShortest = 5;
constexpr std::size_t kLongest = 20;
constexpr std::size_t kPhoneDigits = 11;

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool AccountRules::isUserName(std::string_view text) {
    // Length and first character are checked before the scan, so "1abcd" fails at once even though
    // every one of its characters is allowed after the first.
    if (text.size() < kShortest || text.size() > kLongest || !isAsciiLetter(text.front()))
        return false;
    return std::ranges::all_of(text, [](char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '_'; });
}

bool AccountRules::isPassword(std::string_view text) {
    // Counts UTF-16 units rather than bytes, so five two-byte UTF-8 characters such as "é" measure
    // 5, not 10, and pass.
    const auto length = ns::Text::utf16Length(text);
    return length >= kShortest && length <= kLongest && text.find(' ') == std::string_view::npos;
}

bool AccountRules::isPhoneNumber(std::string_view text) {
    return text.size() == kPhoneDigits && text.front() == '1' && std::ranges::all_of(text, isAsciiDigit);
}

bool AccountRules::isSavedLoginStandIn(std::string_view text) {
    // The empty check is needed because all_of is true for an empty text.
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c == ' '; });
}

std::string AccountRules::canonicalName(std::string_view text) {
    return ns::Text::lowercased(text);
}
