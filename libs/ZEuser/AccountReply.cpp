/*
 * Reads an account reply into a code and a data object, so that a missing, malformed or mistyped
 * reply still reads as defaults.
 */
#include "libs/ZEuser/AccountReply.h"

#include "platform/foundation/Value.h"

AccountReply AccountReply::read(const std::optional<std::string>& reply) {
    AccountReply answer;
    if (!reply) return answer;
    // Exceptions are off, so text that is not JSON gives a discarded value instead of throwing.
    const auto json = nlohmann::json::parse(*reply, nullptr, false);
    answer.code = ns::Value::intValue(ns::Value::member(json, "code"));
    const auto& data = ns::Value::member(json, "data");
    if (data.is_object()) answer.data = data;
    return answer;
}

const nlohmann::json& AccountReply::dataValue(const std::string& key) const {
    return ns::Value::member(data, key);
}
