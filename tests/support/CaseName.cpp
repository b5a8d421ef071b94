/*
 * Turns free words into a CamelCase identifier made of letters and digits only.
 */
#include "tests/support/CaseName.h"

#include <cctype>

namespace testing_support {

std::string caseName(std::string_view words) {
    std::string name;
    bool wordStarts = true;
    for (const char c : words) {
        const auto byte = static_cast<unsigned char>(c);
        // Other characters are dropped without ending the word: "don't stop" gives "DontStop".
        if (std::isspace(byte) || c == '-') {
            wordStarts = true;
        } else if (std::isalnum(byte)) {
            name += wordStarts ? static_cast<char>(std::toupper(byte)) : c;
            wordStarts = false;
        }
    }
    return name;
}

std::string caseName(std::string_view first, std::string_view second) {
    return caseName(first) + "_" + caseName(second);
}

}  // namespace testing_support
