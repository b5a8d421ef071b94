#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// The request envelope seen from the server's side: Base64 of the DES-CBC cipher of the sorted
// parameter string.
class AccountEnvelope {
public:
    // The parameters; nothing when the body is not Base64, does not decrypt with the key and
    // initialisation vector, is not UTF-8 or is not a parameter string.
    static std::optional<std::map<std::string, std::string>> open(std::string_view body,
                                                                  std::string_view key,
                                                                  std::string_view iv);
};
