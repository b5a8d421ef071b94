#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// An account-server answer as the security screens read it: the integer "code" (0 when the
// reply is no JSON object or has no code) and the "data" object (null when missing).
struct SecurityAnswer {
    static constexpr int kSuccess = 1;
    static constexpr int kSignInExpired = 3;
    static constexpr int kNetworkFailure = -1;

    static SecurityAnswer parse(const std::optional<std::string>& reply);

    // A value of "data", null when absent.
    const nlohmann::json& dataValue(const std::string& key) const;

    int code = 0;
    nlohmann::json data;
};
