#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// An account server's answer as the screens read it: the result code and the "data" object.
struct AccountReply {
    static constexpr int kSuccess = 1;
    static constexpr int kSignInExpired = 3;
    static constexpr int kNetworkFailure = -1;  // the code a failed request is shown with

    int code = 0;
    nlohmann::json data = nlohmann::json::object();

    // A reply that is missing, is not JSON or has no "code" reads as code 0, the server error;
    // "code" is read as an integer whatever its JSON type. "data" that is no object reads as
    // an empty one.
    static AccountReply read(const std::optional<std::string>& reply);

    // A value of "data", null when absent.
    const nlohmann::json& dataValue(const std::string& key) const;
};
