#pragma once

#include <optional>
#include <string>
#include <string_view>

// The openssl command line as an independent check of the envelope's crypto.
namespace openssl_command {

// printf %s <text> | openssl dgst -md5 -r  (upper-cased)
std::string md5Upper(std::string_view text);

// openssl enc -d -des-cbc -provider legacy -provider default -K <key> -iv <iv> -a -A
// Nothing when the command fails (bad padding, wrong key).
std::optional<std::string> desCbcDecrypt(std::string_view base64Body, std::string_view key,
                                         std::string_view iv);

}  // namespace openssl_command
