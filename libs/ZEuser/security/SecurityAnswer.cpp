/*
 * Reads an account-server reply into a code and a data value without exceptions from the JSON
 * parser: a missing reply, or one that does not parse to an object, gives the default answer of
 * code 0 and null data.
 */
#include "libs/ZEuser/security/SecurityAnswer.h"

#include "platform/foundation/Value.h"

SecurityAnswer SecurityAnswer::parse(const std::optional<std::string>& reply) {
    if (!reply) return {};
    const auto json = nlohmann::json::parse(*reply, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return {};
    return {ns::Value::intValue(ns::Value::member(json, "code")), ns::Value::member(json, "data")};
}

const nlohmann::json& SecurityAnswer::dataValue(const std::string& key) const {
    return ns::Value::member(data, key);
}
