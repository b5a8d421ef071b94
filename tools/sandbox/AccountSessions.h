#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/foundation/Clock.h"
#include "tools/sandbox/AccountAnswer.h"
#include "tools/sandbox/AccountStore.h"

class RouteParameters;

// A sign-in session: the token by which the client proves it later, and the token key it
// hands to the game page. The store keeps only their digests.
struct Session {
    std::string token;
    std::string tokenKey;
};

// Checking, starting and ending the sessions of named accounts. A token outlives its session:
// the client saves it with the account and signs in with it again after a logout, until the
// password changes, a newer sign-in replaces it, or it grows too old.
class AccountSessions {
public:
    static constexpr double kTokenLifetimeSeconds = 30 * 24 * 60 * 60;

    AccountSessions(AccountStore& store, std::shared_ptr<const ns::Clock> clock);

    // The account of a request that carries "user_name" and "token": no such name is
    // kNoSuchAccount, a token other than its current one, an old one or an ended session
    // kSignInExpired.
    std::variant<Account, ResultCode> signedIn(const RouteParameters& parameters) const;
    // The account named by "user_name" (any letter case) or, for a phone number, the account
    // bound to it.
    std::optional<Account> accountNamedOrBound(const std::string& nameOrPhone) const;

    // Whether the token is the account's current one and not too old, signed in or not.
    bool tokenGood(const Account& account, const std::string& token) const;
    bool sessionGood(const Account& account, const std::string& token) const;

    // These change the account only; the caller stores it with its other changes at once.
    // A new token and token key.
    Session start(Account& account) const;
    // A new token; the game keeps its token key.
    std::string renewToken(Account& account) const;
    // Logout: the token stays good for signing in again.
    static void end(Account& account);
    // The token is good for nothing any more.
    static void revoke(Account& account);

private:
    AccountStore& store_;
    std::shared_ptr<const ns::Clock> clock_;
};
