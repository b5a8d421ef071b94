#pragma once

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

    explicit SignInRoutes(AccountStore& store);

    AccountAnswer userNameList(const RouteParameters& parameters) const;
    AccountAnswer login(const RouteParameters& parameters);
    AccountAnswer fastLogin(const RouteParameters& parameters);
    AccountAnswer checkVisitorExists(const RouteParameters& parameters) const;
    AccountAnswer userNameExists(const RouteParameters& parameters) const;
    AccountAnswer registerAccount(const RouteParameters& parameters);
    AccountAnswer logout(const RouteParameters& parameters);

private:
    AccountStore& store_;
    AccountSessions sessions_;
};
