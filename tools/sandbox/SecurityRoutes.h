#pragma once

#include <memory>

#include "tools/sandbox/AccountAnswer.h"
#include "tools/sandbox/AccountSessions.h"

namespace ns {
class Clock;
}
class AccountStore;
class RouteParameters;
class SmsGateway;

// The routes of account security and recovery: password change, phone binding by SMS code,
// the password check before another phone is bound, the user name sent to the bound phone, and
// the password reset by SMS code. A reset needs a code accepted by "verifyphoneverifycode" for
// the same phone within ten minutes, as the reset request itself carries no code. Every route
// refuses a request that lacks one of its parameters, or names another "act", with kBadRequest.
class SecurityRoutes {
public:
    static constexpr double kResetWindowSeconds = 600;
    static constexpr double kNameRecoveryWindowSeconds = 24 * 60 * 60;
    static constexpr int kNameRecoveriesPerWindow = 5;

    SecurityRoutes(AccountStore& store, SmsGateway& sms, std::shared_ptr<const ns::Clock> clock);

    AccountAnswer modifyPassword(const RouteParameters& parameters);
    AccountAnswer sendPhoneVerifyCode(const RouteParameters& parameters);
    AccountAnswer bindTelephone(const RouteParameters& parameters);
    AccountAnswer verifyPassword(const RouteParameters& parameters) const;
    AccountAnswer getBackUserName(const RouteParameters& parameters);
    AccountAnswer verifyPhoneCode(const RouteParameters& parameters);
    AccountAnswer getBackPassword(const RouteParameters& parameters);

private:
    // The signed-in account, also refused when "user_password" is not its password.
    std::variant<Account, ResultCode> signedInWithPassword(const RouteParameters& parameters) const;
    // kSuccess when the phone may be bound to the account.
    ResultCode bindable(const Account& account, const std::string& phone) const;
    double now() const;

    AccountStore& store_;
    SmsGateway& sms_;
    std::shared_ptr<const ns::Clock> clock_;
    AccountSessions sessions_;
};
