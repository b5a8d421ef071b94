#pragma once

#include <memory>

#include "tools/sandbox/AccountAnswer.h"
#include "tools/sandbox/AccountSessions.h"

class AccountStore;
class RouteParameters;

// The routes of signing in: the device's account names, sign-in, trial accounts, the name
// check, registration and logout. Every route refuses a request that lacks one of its
// parameters with kBadRequest.
class SignInRoutes {
public:
    // Which quick play of a trial account starts at once, suggests registering, or insists.
    static constexpr int kQuickPlaysBeforeSuggesting = 1;
    static constexpr int kQuickPlaysBeforeInsisting = 4;

    SignInRoutes(AccountStore& store, std::shared_ptr<const ns::Clock> clock);

    AccountAnswer userNameList(const RouteParameters& parameters) const;
    AccountAnswer login(const RouteParameters& parameters);
    AccountAnswer fastLogin(const RouteParameters& parameters);
    AccountAnswer checkVisitorExists(const RouteParameters& parameters) const;
    AccountAnswer userNameExists(const RouteParameters& parameters) const;
    AccountAnswer registerAccount(const RouteParameters& parameters);
    AccountAnswer logout(const RouteParameters& parameters);

private:
    // Whether a password the client sent unlocks the account: the password itself, or the
    // blanks of a saved account together with the account's saved token.
    ResultCode passwordCheck(const Account& account, const std::string& password, const std::string& token) const;

    AccountStore& store_;
    AccountSessions sessions_;
};
