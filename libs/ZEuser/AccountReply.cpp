#include "libs/ZEuser/AccountReply.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Value.h"

AccountReply AccountReply::read(const std::optional<std::string>& reply) {
    AccountReply answer;
    const auto json = reply ? ns::Value::parse(*reply) : std::nullopt;
    if (!json) {
        ns::log("account: an answer that is not JSON (or nests too deep) reads as a server error");
        return answer;
    }
    answer.code = ns::Value::intValue(ns::Value::member(*json, "code"));
    const auto& data = ns::Value::member(*json, "data");
    if (data.is_object()) answer.data = data;
    return answer;
}

const nlohmann::json& AccountReply::dataValue(const std::string& key) const {
    return ns::Value::member(data, key);
}
