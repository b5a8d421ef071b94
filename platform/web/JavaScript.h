#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace web {

// Every script for the page is built here, so no value can end its literal and run as code of
// its own.
class JavaScript {
public:
    // The two quote marks quoted() escapes for. A back-tick is not one of them: inside a
    // template literal "${...}" would run.
    enum class Quote : char { Double = '"', Single = '\'' };

    // "function(argument, ...);" with every text a quoted literal and every integer a number,
    // so the function receives exactly the values given.
    template <typename... Arguments>
    static std::string call(std::string_view function, const Arguments&... arguments) {
        std::string script(function);
        script += '(';
        ((script += literal(arguments), script += ','), ...);
        if constexpr (sizeof...(arguments) > 0) script.pop_back();
        script += ");";
        return script;
    }

    // The text as a JavaScript string literal in the given quotes: backslashes, both quote
    // marks, line breaks, other control characters and U+2028/U+2029 are escaped, and "</" is
    // written "<\/" so the literal cannot close a script element.
    static std::string quoted(std::string_view text, Quote quote = Quote::Double);

private:
    static std::string literal(std::string_view text) { return quoted(text); }
    // Spelled out so a text literal is not taken for a flag.
    static std::string literal(const char* text) { return quoted(text); }
    static std::string literal(std::integral auto number) { return std::to_string(number); }
    // A flag goes to the page as the number it expects (1 or 0), never as true or false.
    static std::string literal(bool flag) = delete;
};

}  // namespace web
