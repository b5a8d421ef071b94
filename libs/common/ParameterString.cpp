/*
 * Joins a parameter map into sorted "key=value" pairs separated by "&", and splits such text back
 * into a map.
 */
#include "libs/common/ParameterString.h"

namespace common {

// The map iterates its keys in ascending order, so {b: 2, a: 1} gives "a=1&b=2".
std::string ParameterString::sorted(const std::map<std::string, std::string>& parameters) {
    std::string joined;
    for (const auto& [key, value] : parameters) {
        if (!joined.empty()) joined += '&';
        joined += key + '=' + value;
    }
    return joined;
}

std::optional<std::map<std::string, std::string>> ParameterString::parse(std::string_view text) {
    std::map<std::string, std::string> parameters;
    // An empty text is an empty map, not a failure.
    if (text.empty()) return parameters;
    while (true) {
        const auto end = text.find('&');
        const auto pair = text.substr(0, end);
        const auto equals = pair.find('=');
        // A pair split at its first "=" keeps any later "=" in the value: "a=b=c" gives a to
        // "b=c". A trailing "&" leaves an empty pair with no "=", so "a=1&" fails.
        if (equals == 0 || equals == std::string_view::npos) return std::nullopt;
        const bool added =
            parameters.emplace(std::string(pair.substr(0, equals)), std::string(pair.substr(equals + 1)))
                .second;
        // emplace keeps the first value of a repeated key and reports it, and the whole text is
        // then refused.
        if (!added) return std::nullopt;
        if (end == std::string_view::npos) return parameters;
        // end + 1 skips the "&" itself.
        text.remove_prefix(end + 1);
    }
}

}  // namespace common
