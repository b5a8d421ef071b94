#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the sign-in screen's two fields let through. Class-level operations only.
class SignInFields {
public:
    enum class Field { UserName, Password };
    struct Tip {
        std::string text;
        Field field;
        friend bool operator==(const Tip&, const Tip&) = default;
    };

    // The text of a name the server does not know, and of one that cannot be one.
    static constexpr const char* kUnknownName = "用户名错误！";
    // Saved lengths beyond this are read as this: no password of an account is longer.
    static constexpr int kLongestPassword = 20;

    // The tip that stops a sign-in before anything is sent, under the field concerned; nothing
    // when it may go. Lengths and characters are the server's business, except "&", "=" and "%",
    // which would change the envelope's plain text, where the name goes unescaped.
    static std::optional<Tip> refusal(const std::string& userName, const std::string& password);

    // A blank cannot be typed into either field; pasted text holding blanks passes (the name's
    // blanks are caught when signing in).
    static bool acceptsReplacement(std::string_view replacement);

    // The password field's stand-in for a saved account: one blank per character of the saved
    // length, none when the length is missing or no number.
    static std::string blanksForSavedLength(const std::optional<std::string>& savedLength);
};
