#pragma once

#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

// Account requests, the current-account map and the screens' notifications (sign-in and
// security screens alike) are gathered in a fixed order, and the first value that is missing ends the gathering: the entries after it are
// left out as well. Class-level operations only.
class OrderedEntries {
public:
    using Text = std::pair<std::string, std::optional<std::string>>;
    // A value is missing when it is empty or JSON null (a member the answer does not have).
    using Value = std::pair<std::string, std::optional<nlohmann::json>>;

    // Request parameters.
    static std::map<std::string, std::string> texts(std::initializer_list<Text> entries);
    // A dictionary (JSON object) of the values.
    static nlohmann::json values(std::initializer_list<Value> entries);
    // The member of an object, or nothing when the object lacks it (or is no object).
    static std::optional<nlohmann::json> member(const nlohmann::json& object, const std::string& key);
};
