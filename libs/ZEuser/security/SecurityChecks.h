#pragma once

#include <string_view>

// The field rules the security screens share. Class-level operations only.
class SecurityChecks {
public:
    // Eleven ASCII digits, the first a 1 (`1\d{10}` over ASCII digits only: a full-width or
    // other script's digit is no phone number the server can use).
    static bool isPhoneNumber(std::string_view text);
    // An SMS code as the server sends it: ASCII digits only, at least one.
    static bool isVerificationCode(std::string_view text);
    // The keystroke the blank refusal turns away: exactly one blank. A pasted text with blanks
    // passes.
    static bool isTypedBlank(std::string_view replacement);
};
