#pragma once

#include <optional>
#include <string>
#include <variant>

#include "tools/sandbox/AccountAnswer.h"
#include "tools/sandbox/AccountStore.h"

class RouteParameters;

// A sign-in session: the token by which the client proves it later, and the token key it
// hands to the game page. The store keeps only their digests.
struct Session {
    std::string token;
    std::string tokenKey;
};

// Checking, starting and ending the sessions of named accounts.
class AccountSessions {
public:
    explicit AccountSessions(AccountStore& store);

    // The account of a request that carries "user_name" and "token": no such name is
    // kNoSuchAccount, a token other than its current one kSignInExpired.
    std::variant<Account, ResultCode> signedIn(const RouteParameters& parameters) const;
    // The account named by "user_name" (any letter case) or, for a phone number, the account
    // bound to it.
    std::optional<Account> accountNamedOrBound(const std::string& nameOrPhone) const;

    static bool holdsToken(const Account& account, const std::string& token);

    // These change the account only; the caller stores it with its other changes at once.
    // A new token and token key.
    static Session start(Account& account);
    // A new token; the game keeps its token key.
    static std::string renewToken(Account& account);
    static void end(Account& account);

private:
    AccountStore& store_;
};
