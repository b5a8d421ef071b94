#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fuzzing {

// A script the bridge hands the page, read back as a JavaScript engine reads it: one call
// "function(argument,...);" whose arguments are double-quoted string literals or whole numbers.
// Reading traps on anything else, so a target that reads every script it sees finds any value
// that ended its literal, broke the line or closed a script element.
struct ScriptCall {
    using Argument = std::variant<std::string, long long>;

    std::string function;
    std::vector<Argument> arguments;

    static ScriptCall read(std::string_view script);
    // The text the inside of a double-quoted literal reads as; traps on an escape the bridge
    // never writes and on anything that would end the literal early.
    static std::string readLiteral(std::string_view inside);

    // The argument at `index` as a text; traps when it is missing or a number.
    const std::string& text(std::size_t index) const;
    // The argument at `index` as a number; traps when it is missing or a text.
    long long number(std::size_t index) const;
};

}  // namespace fuzzing
