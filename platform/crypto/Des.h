#pragma once

#include <optional>
#include <string>
#include <string_view>

// Single DES with PKCS#7 padding over raw bytes. The first 8 bytes of the key and of the
// initialisation vector are used; shorter ones are refused. Every refusal or failure answers
// nothing and writes one log line, which never holds the key or the plain text.
// Main thread only (failures are logged).
namespace crypto {

// Loads OpenSSL's DES ciphers (and the providers they live in) now, so that the first
// encryption does not. Any thread; the calls above wait for a loading in progress.
void loadDesCiphers();

std::optional<std::string> desCbcEncrypt(std::string_view plain, std::string_view key,
                                         std::string_view iv);
std::optional<std::string> desCbcDecrypt(std::string_view cipher, std::string_view key,
                                         std::string_view iv);
std::optional<std::string> desEcbDecrypt(std::string_view cipher, std::string_view key);

}  // namespace crypto
