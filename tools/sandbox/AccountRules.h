#pragma once

#include <string>
#include <string_view>

// What the account server accepts as a user name, a password and a phone number.
class AccountRules {
public:
    // 5 to 20 characters: an ASCII letter, then ASCII letters, digits and "_".
    static bool isUserName(std::string_view text);
    // 5 to 20 characters (UTF-16 units, as the client counts) without a blank.
    static bool isPassword(std::string_view text);
    // Eleven ASCII digits, the first a 1.
    static bool isPhoneNumber(std::string_view text);
    // The blanks a client sends in place of a saved account's password, with its saved token.
    static bool isSavedLoginStandIn(std::string_view text);
    // Names are told apart without regard to letter case; they are kept in lower case.
    static std::string canonicalName(std::string_view text);
};
