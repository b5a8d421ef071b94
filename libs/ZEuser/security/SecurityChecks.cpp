/*
 * Implements the shared field checks as plain character tests over the text, with no locale or
 * regular expression involved.
 */
#include "libs/ZEuser/security/SecurityChecks.h"

#include <algorithm>

namespace {

constexpr std::size_t kPhoneDigits = 11;

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool SecurityChecks::isPhoneNumber(std::string_view text) {
    // The size is tested first, so front() never sees an empty text; "10000000000" passes, while
    // "20000000000" and any ten-digit text fail.
    return text.size() == kPhoneDigits && text.front() == '1' &&
           std::all_of(text.begin(), text.end(), isAsciiDigit);
}

bool SecurityChecks::isVerificationCode(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isAsciiDigit);
}

bool SecurityChecks::isTypedBlank(std::string_view replacement) {
    return replacement == " ";
}
