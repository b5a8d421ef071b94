#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// The parameter text that the account and pay servers sign and encrypt.
class ParameterString {
public:
    // The keys in ascending byte order, each pair "key=value" with the value unescaped, joined
    // by "&"; "" for no parameters.
    static std::string sorted(const std::map<std::string, std::string>& parameters);

    // The pairs of such a text, split at every "&" and each pair at its first "=", values kept
    // unescaped; "" gives no pairs. Nothing when a pair has no "=" or an empty key, or a key
    // comes twice: the text is then not one that `sorted` makes.
    static std::optional<std::map<std::string, std::string>> parse(std::string_view text);
};

}  // namespace common
