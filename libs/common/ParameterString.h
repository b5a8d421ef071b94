#pragma once

#include <map>
#include <string>

namespace common {

// The parameter text that the account and pay servers sign and encrypt.
class ParameterString {
public:
    // The keys in ascending byte order, each pair "key=value" with the value unescaped, joined
    // by "&"; "" for no parameters.
    static std::string sorted(const std::map<std::string, std::string>& parameters);
};

}  // namespace common
