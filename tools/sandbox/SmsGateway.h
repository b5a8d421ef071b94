#pragma once

#include <functional>
#include <memory>
#include <string>

#include "tools/sandbox/AccountAnswer.h"

namespace ns {
class Clock;
}
class AccountStore;

// Why an SMS code was asked for; the "act" of the phone requests.
enum class SmsPurpose : int { kBindPhone = 1, kPasswordRecovery = 2 };

// The stand-in for the SMS service: a text "sent" to a phone is one line of the sandbox's log.
// It also keeps the codes it sent and checks them: one code per phone and purpose, valid for
// three minutes, at most one a minute, used up by the check that accepts it.
class SmsGateway {
public:
    using Line = std::function<void(const std::string&)>;
    static constexpr double kCodeLifetimeSeconds = 180;
    static constexpr double kResendAfterSeconds = 60;

    SmsGateway(AccountStore& store, std::shared_ptr<const ns::Clock> clock, Line line);

    void deliver(const std::string& phone, const std::string& text) const;
    // kTooFrequent within a minute of the last code for the same phone and purpose.
    ResultCode sendCode(const std::string& phone, SmsPurpose purpose);
    // kCodeInvalid when no code is waiting or it expired, kWrongCode when it differs.
    ResultCode useCode(const std::string& phone, SmsPurpose purpose, const std::string& code);

private:
    AccountStore& store_;
    std::shared_ptr<const ns::Clock> clock_;
    Line line_;
};
