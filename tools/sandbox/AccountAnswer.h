#pragma once

#include <nlohmann/json.hpp>

// The account server's result codes that the stand-in answers with; the client shows each
// code's own text.
enum class ResultCode : int {
    kServerError = 0,
    kSuccess = 1,
    kNameTaken = 2,
    kSignInExpired = 3,
    kWrongPassword = 4,
    kSamePassword = 5,
    kNoSuchAccount = 6,
    kBadName = 8,
    kBadPhone = 9,
    kBadPassword = 10,
    kWrongCode = 11,
    kPhoneTaken = 12,
    kPhoneNotBound = 13,
    kBadRequest = 14,
    kTooFrequent = 17,
    kCodeInvalid = 18,
    kResetTimedOut = 19,
    kTooManyNameRecoveries = 20,
};

// What one route answers; the reply body is {"code": code, "data": data}.
struct AccountAnswer {
    ResultCode code = ResultCode::kBadRequest;
    nlohmann::json data = nlohmann::json::object();

    static AccountAnswer success(nlohmann::json data = nlohmann::json::object()) {
        return {ResultCode::kSuccess, std::move(data)};
    }
    static AccountAnswer refused(ResultCode code) { return {code, nlohmann::json::object()}; }

    nlohmann::json reply() const { return {{"code", static_cast<int>(code)}, {"data", data}}; }
};
