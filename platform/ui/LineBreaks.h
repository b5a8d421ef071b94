#pragma once

#include <string>
#include <string_view>

namespace ui {

// The characters after which text goes on in a new line or paragraph: line feed, vertical tab,
// form feed, carriage return, next line, and the line and paragraph separators. A one-line
// field holds one line, so it shows each of them as a blank and a paste turns each into one.
bool breaksLine(char32_t character);

// The text on one line: a carriage return with its line feed is one blank, any other character
// that breaks a line is a blank. Ill-formed bytes stay as they are.
std::string onOneLine(std::string_view text);

}  // namespace ui
