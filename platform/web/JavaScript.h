#pragma once

#include <string>
#include <string_view>

namespace web {

// Every text that goes into a script for the page passes through here, so no value can end
// its string literal and run as code of its own.
class JavaScript {
public:
    // The text as a JavaScript string literal in the given quotes: backslashes, both quote
    // marks, line breaks, other control characters and U+2028/U+2029 are escaped, so the
    // page receives exactly the text.
    static std::string quoted(std::string_view text, char quote = '"');
};

}  // namespace web
