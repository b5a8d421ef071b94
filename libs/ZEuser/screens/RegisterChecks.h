#pragma once

#include <optional>
#include <string>
#include <string_view>

// The registration screen's checks of what the player typed, before anything is sent. Each
// answers the message for the bubble, or nothing when the text passes; the first failing rule
// wins. Lengths count UTF-16 units. Class-level operations only.
class RegisterChecks {
public:
    // 5 to 20 word characters (letters of any script, digits, underscore), so a name can never
    // carry a parameter string's "&", "=" or "%".
    static std::optional<std::string> nameProblem(std::string_view name);
    // 5 to 20 characters of any kind.
    static std::optional<std::string> passwordProblem(std::string_view password);
    static std::optional<std::string> againProblem(std::string_view password,
                                                   std::string_view again);

    // Typing a single blank is refused; a pasted text with blanks inside passes.
    static bool refusesReplacement(std::string_view replacement) { return replacement == " "; }
};
