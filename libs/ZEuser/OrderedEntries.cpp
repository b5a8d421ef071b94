/*
 * Gathers key/value entries in the given order up to the first missing value, and looks up object
 * members without changing the object.
 */
#include "libs/ZEuser/OrderedEntries.h"

std::map<std::string, std::string> OrderedEntries::texts(std::initializer_list<Text> entries) {
    std::map<std::string, std::string> gathered;
    for (const auto& [key, value] : entries) {
        // break, not continue: for the entries a, missing b, c only a is kept, even though c has a
        // value.
        if (!value) break;
        gathered.emplace(key, *value);
    }
    return gathered;
}

nlohmann::json OrderedEntries::values(std::initializer_list<Value> entries) {
    auto gathered = nlohmann::json::object();
    for (const auto& [key, value] : entries) {
        if (!value || value->is_null()) break;
        gathered[key] = *value;
    }
    return gathered;
}

// find leaves the object untouched and tells an absent member from a member that is null.
std::optional<nlohmann::json> OrderedEntries::member(const nlohmann::json& object, const std::string& key) {
    if (!object.is_object()) return std::nullopt;
    const auto found = object.find(key);
    if (found == object.end()) return std::nullopt;
    return *found;
}
