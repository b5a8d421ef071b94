#pragma once

#include <optional>
#include <string>
#include <string_view>

// Base64 with the standard alphabet and "=" padding.
namespace crypto {

// One line: no line breaks however long the input. Empty where OpenSSL cannot be had.
std::string base64Encode(std::string_view bytes);

// Blanks, tabs and line breaks anywhere are skipped. A character outside the alphabet, padding
// anywhere but at the end, or a length that is not whole groups of four answers nothing. It does
// not log: callers know what the text was and say so in their own line. Nothing either where
// OpenSSL cannot be had.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace crypto
