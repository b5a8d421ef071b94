#include "tools/sandbox/AccountSessions.h"

#include "tools/sandbox/AccountRules.h"
#include "tools/sandbox/AccountSecrets.h"
#include "tools/sandbox/RouteParameters.h"

AccountSessions::AccountSessions(AccountStore& store) : store_(store) {}

std::variant<Account, ResultCode> AccountSessions::signedIn(const RouteParameters& parameters) const {
    auto account = store_.accountNamed(AccountRules::canonicalName(parameters.text("user_name")));
    if (!account) return ResultCode::kNoSuchAccount;
    if (!holdsToken(*account, parameters.text("token"))) return ResultCode::kSignInExpired;
    return *account;
}

std::optional<Account> AccountSessions::accountNamedOrBound(const std::string& nameOrPhone) const {
    auto account = store_.accountNamed(AccountRules::canonicalName(nameOrPhone));
    if (!account && AccountRules::isPhoneNumber(nameOrPhone)) account = store_.accountWithPhone(nameOrPhone);
    return account;
}

bool AccountSessions::holdsToken(const Account& account, const std::string& token) {
    return !account.tokenDigest.empty() && AccountSecrets::digest(token) == account.tokenDigest;
}

Session AccountSessions::start(Account& account) {
    Session session{AccountSecrets::newToken(), AccountSecrets::newToken()};
    account.tokenDigest = AccountSecrets::digest(session.token);
    account.tokenKeyDigest = AccountSecrets::digest(session.tokenKey);
    return session;
}

std::string AccountSessions::renewToken(Account& account) {
    auto token = AccountSecrets::newToken();
    account.tokenDigest = AccountSecrets::digest(token);
    return token;
}

void AccountSessions::end(Account& account) {
    account.tokenDigest.clear();
}
