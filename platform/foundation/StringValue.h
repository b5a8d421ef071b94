#pragma once

#include <cstdint>
#include <string_view>

namespace ns {

// Numbers read from the start of a text the way the phone platform's strings read them: leading
// blanks are skipped, then an optional sign and as many digits as follow; the rest is ignored
// ("12abc" is 12, "abc" is 0). Integers saturate instead of overflowing.
class StringValue {
public:
    static int intValue(std::string_view text);
    static std::int64_t integerValue(std::string_view text);
    // A decimal number with optional fraction and exponent; 0 when there is none.
    static double doubleValue(std::string_view text);
    static float floatValue(std::string_view text);
    // True when, after blanks, an optional sign and any zeros, the next character is one of
    // "Y", "y", "T", "t" or a digit 1 to 9.
    static bool boolValue(std::string_view text);
};

}  // namespace ns
