/*
 * Runs plain checks on the sign-in fields before any request is built. refusal tests its rules in
 * a fixed order and stops at the first hit, and blanksForSavedLength turns a stored password
 * length into a masked placeholder.
 */
#include "libs/ZEuser/screens/SignInFields.h"

#include <algorithm>

#include "platform/foundation/StringValue.h"

std::optional<SignInFields::Tip> SignInFields::refusal(const std::string& userName,
                                                       const std::string& password) {
    if (userName.empty()) return Tip{"用户名不能为空", Field::UserName};
    // Only the space character is refused; tabs and other whitespace pass.
    if (userName.find(' ') != std::string::npos) return Tip{"用户名不能有空格！", Field::UserName};
    if (userName.find_first_of("&=%") != std::string::npos)
        return Tip{kUnknownName, Field::UserName};
    if (password.empty()) return Tip{"密码不能为空", Field::Password};
    return std::nullopt;
}

bool SignInFields::acceptsReplacement(std::string_view replacement) {
    return replacement != " ";
}

std::string SignInFields::blanksForSavedLength(const std::optional<std::string>& savedLength) {
    if (!savedLength) return "";
    // The saved length is clamped to 0..20, so "35" gives 20 blanks and "-3" gives none.
    const int length = std::clamp(ns::StringValue::intValue(*savedLength), 0, kLongestPassword);
    return std::string(static_cast<std::size_t>(length), ' ');
}
