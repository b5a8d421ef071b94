#pragma once

#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The values every security request reads when it is built (gathered in order with
// OrderedEntries). Class-level operations only; main thread only.
class SecurityRequest {
public:
    static std::optional<std::string> idfa();
    static std::optional<std::string> mac();
    // The first character of the system version.
    static std::optional<std::string> ver();
    // The main bundle's identifier.
    static std::optional<std::string> currentAppId();
    // Entries of the current-account map, in their text form.
    static std::optional<std::string> userName();
    static std::optional<std::string> token();
    // A typed password, percent-escaped.
    static std::string escapedPassword(const std::string& typed);

    // The current-account map's own value of the key, as it is stored.
    static std::optional<nlohmann::json> accountValue(const std::string& key);
};
