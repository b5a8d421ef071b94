#pragma once

#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// How the security screens gather what they send and store: pairs in a fixed order, the
// gathering ending at the first pair whose value is absent (that pair and every later one are
// left out). Also the values every account request reads when it is built. Class-level
// operations only; main thread only.
class SecurityRequest {
public:
    using Parameter = std::pair<std::string, std::optional<std::string>>;
    using Entry = std::pair<std::string, std::optional<nlohmann::json>>;

    static std::map<std::string, std::string> gather(std::initializer_list<Parameter> pairs);
    // A dictionary gathered the same way (for the current-account map and "NOTF_TIMEOUT").
    static nlohmann::json gatherDictionary(std::initializer_list<Entry> pairs);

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
