/*
 * Checks and changes account sessions, using AccountStore and a clock. A token counts only by its
 * digest and its age. start, renewToken, end and revoke edit just the Account they are given, and
 * the caller saves it.
 */
#include "tools/sandbox/AccountSessions.h"

#include "tools/sandbox/AccountRules.h"
#include "tools/sandbox/AccountSecrets.h"
#include "tools/sandbox/RouteParameters.h"

AccountSessions::AccountSessions(AccountStore& store, std::shared_ptr<const ns::Clock> clock)
    : store_(store), clock_(std::move(clock)) {}

std::variant<Account, ResultCode> AccountSessions::signedIn(const RouteParameters& parameters) const {
    // The name is lowercased before the lookup, so "Alice" and "alice" find the same row. An
    // unknown name is reported before any token check.
    auto account = store_.accountNamed(AccountRules::canonicalName(parameters.text("user_name")));
    if (!account) return ResultCode::kNoSuchAccount;
    if (!sessionGood(*account, parameters.text("token"))) return ResultCode::kSignInExpired;
    return *account;
}

std::optional<Account> AccountSessions::accountNamedOrBound(const std::string& nameOrPhone) const {
    auto account = store_.accountNamed(AccountRules::canonicalName(nameOrPhone));
    // Falls back to the phone only when no account has the name and the text is eleven digits
    // starting with 1.
    if (!account && AccountRules::isPhoneNumber(nameOrPhone)) account = store_.accountWithPhone(nameOrPhone);
    return account;
}

bool AccountSessions::tokenGood(const Account& account, const std::string& token) const {
    // The empty-digest check matters after revoke: digest("") is "", so an empty token would
    // otherwise match. A token issued at second 1000 stays good up to second 1000 + 2592000
    // inclusive.
    return !account.tokenDigest.empty() && AccountSecrets::digest(token) == account.tokenDigest &&
           clock_->secondsSince1970() - account.tokenIssuedAt <= kTokenLifetimeSeconds;
}

bool AccountSessions::sessionGood(const Account& account, const std::string& token) const {
    return account.sessionOpen && tokenGood(account, token);
}

Session AccountSessions::start(Account& account) const {
    Session session{renewToken(account), AccountSecrets::newToken()};
    account.tokenKeyDigest = AccountSecrets::digest(session.tokenKey);
    account.sessionOpen = true;
    return session;
}

std::string AccountSessions::renewToken(Account& account) const {
    auto token = AccountSecrets::newToken();
    account.tokenDigest = AccountSecrets::digest(token);
    account.tokenIssuedAt = clock_->secondsSince1970();
    return token;
}

void AccountSessions::end(Account& account) {
    account.sessionOpen = false;
}

void AccountSessions::revoke(Account& account) {
    account.tokenDigest.clear();
    account.sessionOpen = false;
}
