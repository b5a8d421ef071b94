/*
 * Implements the sign-in routes on an AccountStore and an AccountSessions that shares the same
 * store and owns the clock. Each route first checks its required parameters with hasAll and
 * answers kBadRequest when one is missing. It then reads or writes records through the store and
 * wraps the outcome in an AccountAnswer; a failed save becomes kServerError. Trial accounts are
 * kept apart from full accounts and keyed by device. Registration can turn a device's trial into a
 * full account under the same guid.
 */
#include "tools/sandbox/SignInRoutes.h"

#include "tools/sandbox/AccountRules.h"
#include "tools/sandbox/AccountSecrets.h"
#include "tools/sandbox/AccountStore.h"
#include "tools/sandbox/RouteParameters.h"

namespace {

// "force_registe_warn": 2 plays at once, 0 suggests registering, 1 insists on it.
int registrationWarning(int starts) {
    // With kQuickPlaysBeforeSuggesting 1 and kQuickPlaysBeforeInsisting 4, starts 1 gives 2,
    // starts 2 to 4 give 0, and starts 5 onward give 1.
    if (starts <= SignInRoutes::kQuickPlaysBeforeSuggesting) return 2;
    if (starts <= SignInRoutes::kQuickPlaysBeforeInsisting) return 0;
    return 1;
}

// The shared refusals: kBadRequest for parameters that are missing or cannot be read, kServerError
// when the store does not save.
AccountAnswer badRequest() {
    return AccountAnswer::refused(ResultCode::kBadRequest);
}

AccountAnswer serverError() {
    return AccountAnswer::refused(ResultCode::kServerError);
}

}  // namespace

// The clock goes only to sessions_; SignInRoutes keeps no clock of its own.
SignInRoutes::SignInRoutes(AccountStore& store, std::shared_ptr<const ns::Clock> clock)
    : store_(store), sessions_(store, std::move(clock)) {}

ResultCode SignInRoutes::passwordCheck(const Account& account, const std::string& password,
                                       const std::string& token) const {
    // When AccountRules::isSavedLoginStandIn accepts the password, the token replaces it. A token
    // that sessions_ rejects gives kSignInExpired rather than kWrongPassword.
    if (AccountRules::isSavedLoginStandIn(password))
        return sessions_.tokenGood(account, token) ? ResultCode::kSuccess : ResultCode::kSignInExpired;
    return AccountSecrets::passwordMatches(password, account.passwordHash) ? ResultCode::kSuccess
                                                                           : ResultCode::kWrongPassword;
}

AccountAnswer SignInRoutes::userNameList(const RouteParameters& parameters) const {
    if (!parameters.hasAll({"udid"})) return badRequest();
    // The udid is checked only for presence; the list is whatever namesRegisteredOn returns for
    // it.
    return AccountAnswer::success({{"list", store_.namesRegisteredOn(parameters.text("udid"))}});
}

AccountAnswer SignInRoutes::login(const RouteParameters& parameters) {
    if (!parameters.hasAll({"user_name", "user_password"})) return badRequest();
    const auto& typedName = parameters.text("user_name");
    // The typed text may be an account name or a bound phone number, so one lookup serves both
    // forms.
    auto account = sessions_.accountNamedOrBound(typedName);
    if (!account)
        return AccountAnswer::refused(AccountRules::isPhoneNumber(typedName) ? ResultCode::kPhoneNotBound
                                                                             : ResultCode::kNoSuchAccount);
    const auto password = parameters.decoded("user_password");
    // A password that does not decode is kBadRequest here, not kWrongPassword. The account lookup
    // comes first, so an unknown name is reported before an unreadable password.
    if (!password) return badRequest();
    // "token" is not among the required parameters; passwordCheck uses it only on the saved-login
    // path.
    if (const auto check = passwordCheck(*account, *password, parameters.text("token"));
        check != ResultCode::kSuccess)
        return AccountAnswer::refused(check);
    // The session is started before the save, so the save comes after whatever start does to the
    // account.
    const auto session = sessions_.start(*account);
    if (!store_.saveAccount(*account)) return serverError();
    return AccountAnswer::success({{"user_name", account->name},
                                   {"guid", account->guid},
                                   {"token", session.token},
                                   {"token_key", session.tokenKey},
                                   {"tel_binded_status", account->phone.empty() ? 0 : 1}});
}

AccountAnswer SignInRoutes::fastLogin(const RouteParameters& parameters) {
    if (!parameters.hasAll({"game_id", "udid"})) return badRequest();
    const auto& device = parameters.text("udid");
    // A device seen for the first time gets a new trial with a fresh guid, an empty digest and 0
    // starts.
    auto trial = store_.trialOn(device).value_or(TrialAccount{device, AccountSecrets::newGuid(), "", 0});
    const auto tokenKey = AccountSecrets::newToken();
    // Only the digest of the key is stored; the key itself leaves only in this answer.
    trial.tokenKeyDigest = AccountSecrets::digest(tokenKey);
    // The count rises before the warning is chosen, so a device's first quick play is judged with
    // starts 1 and answers 2.
    trial.starts += 1;
    if (!store_.saveTrial(trial)) return serverError();
    return AccountAnswer::success({{"guid", trial.guid},
                                   {"token_key", tokenKey},
                                   {"force_registe_warn", registrationWarning(trial.starts)}});
}

AccountAnswer SignInRoutes::checkVisitorExists(const RouteParameters& parameters) const {
    if (!parameters.hasAll({"game_id", "udid"})) return badRequest();
    // Only reports; unlike fastLogin it never creates a trial.
    return AccountAnswer::success({{"exist", store_.trialOn(parameters.text("udid")) ? 1 : 0}});
}

AccountAnswer SignInRoutes::userNameExists(const RouteParameters& parameters) const {
    if (!parameters.hasAll({"user_name"})) return badRequest();
    const auto& name = parameters.text("user_name");
    if (!AccountRules::isUserName(name)) return AccountAnswer::refused(ResultCode::kBadName);
    // The lookup uses the canonical form, so two spellings with the same canonical name count as
    // taken.
    if (store_.accountNamed(AccountRules::canonicalName(name)))
        return AccountAnswer::refused(ResultCode::kNameTaken);
    return AccountAnswer::success();
}

AccountAnswer SignInRoutes::registerAccount(const RouteParameters& parameters) {
    if (!parameters.hasAll({"is_upgrade", "user_name", "user_password", "udid"})) return badRequest();
    const auto& typedName = parameters.text("user_name");
    if (!AccountRules::isUserName(typedName)) return AccountAnswer::refused(ResultCode::kBadName);
    const auto password = parameters.decoded("user_password");
    // Unlike login, an undecodable password is reported here as kBadPassword, together with one
    // that fails AccountRules::isPassword.
    if (!password || !AccountRules::isPassword(*password))
        return AccountAnswer::refused(ResultCode::kBadPassword);
    const auto name = AccountRules::canonicalName(typedName);
    if (store_.accountNamed(name)) return AccountAnswer::refused(ResultCode::kNameTaken);

    const auto& device = parameters.text("udid");
    // An upgraded trial account keeps its guid, and with it the game's progress.
    const auto trial = parameters.text("is_upgrade") == "1" ? store_.trialOn(device) : std::nullopt;
    Account account{trial ? trial->guid : AccountSecrets::newGuid(), name,
                    AccountSecrets::hashPassword(*password), "", "", "", device, false, 0};
    // As in login, the session is started on the account before it is stored.
    const auto session = sessions_.start(account);
    // The upgrade path hands the device as well, so the store can replace that device's trial with
    // the new account.
    const bool stored = trial ? store_.upgradeTrial(device, account) : store_.addAccount(account);
    if (!stored) return serverError();
    return AccountAnswer::success({{"user_name", account.name},
                                   {"guid", account.guid},
                                   {"token", session.token},
                                   {"token_key", session.tokenKey}});
}

AccountAnswer SignInRoutes::logout(const RouteParameters& parameters) {
    if (!parameters.hasAll({"user_guid", "token"})) return badRequest();
    auto account = store_.accountWithGuid(parameters.text("user_guid"));
    if (!account) return AccountAnswer::refused(ResultCode::kNoSuchAccount);
    const nlohmann::json data{{"guid", account->guid}};
    if (!sessions_.sessionGood(*account, parameters.text("token")))
        return {ResultCode::kSignInExpired, data};
    // end is static and works on the copy read above; only the saveAccount that follows puts the
    // change in the store.
    AccountSessions::end(*account);
    if (!store_.saveAccount(*account)) return serverError();
    return AccountAnswer::success(data);
}
