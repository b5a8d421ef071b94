/*
 * Handles the account-security requests: changing and checking a password, binding a phone,
 * sending SMS codes, recovering a user name, and resetting a password by phone. Each handler first
 * checks that the required parameters are present. It then uses sessions_ to find the signed-in
 * account where a session is needed, AccountStore for lookups and writes, and SmsGateway to send
 * and use codes. Password recovery takes three requests in order: sendPhoneVerifyCode with the
 * recovery act, then verifyPhoneCode, which stores the time a reset was allowed, then
 * getBackPassword within kResetWindowSeconds of that time. A failed store write answers
 * kServerError.
 */
#include "tools/sandbox/SecurityRoutes.h"

#include "platform/foundation/Clock.h"
#include "tools/sandbox/AccountRules.h"
#include "tools/sandbox/AccountSecrets.h"
#include "tools/sandbox/AccountStore.h"
#include "tools/sandbox/RouteParameters.h"
#include "tools/sandbox/SmsGateway.h"

namespace {

AccountAnswer badRequest() {
    return AccountAnswer::refused(ResultCode::kBadRequest);
}

AccountAnswer answerOf(ResultCode code) {
    return code == ResultCode::kSuccess ? AccountAnswer::success() : AccountAnswer::refused(code);
}

bool isAct(const RouteParameters& parameters, SmsPurpose purpose) {
    // act must be the exact decimal text of the purpose's integer value; a leading zero or a space
    // does not match.
    return parameters.text("act") == std::to_string(static_cast<int>(purpose));
}

// kSuccess when the text is a password the account may take in place of its current one.
ResultCode newPasswordCheck(const Account& account, const std::optional<std::string>& password) {
    // The checks run in order: present and decodable, then meeting AccountRules, then different
    // from the current password. An undecodable value reads as kBadPassword.
    if (!password || !AccountRules::isPassword(*password)) return ResultCode::kBadPassword;
    if (AccountSecrets::passwordMatches(*password, account.passwordHash)) return ResultCode::kSamePassword;
    return ResultCode::kSuccess;
}

}  // namespace

SecurityRoutes::SecurityRoutes(AccountStore& store, SmsGateway& sms, std::shared_ptr<const ns::Clock> clock)
    : store_(store), sms_(sms), clock_(std::move(clock)), sessions_(store, clock_) {}

double SecurityRoutes::now() const {
    return clock_->secondsSince1970();
}

std::variant<Account, ResultCode> SecurityRoutes::signedInWithPassword(const RouteParameters& parameters) const {
    // A session refusal passes through unchanged. Only a signed-in account has its password
    // checked, and a missing or wrongly escaped user_password gives kWrongPassword.
    auto account = sessions_.signedIn(parameters);
    if (const auto* found = std::get_if<Account>(&account)) {
        const auto password = parameters.decoded("user_password");
        if (!password || !AccountSecrets::passwordMatches(*password, found->passwordHash))
            return ResultCode::kWrongPassword;
    }
    return account;
}

ResultCode SecurityRoutes::bindable(const Account& account, const std::string& phone) const {
    if (!AccountRules::isPhoneNumber(phone)) return ResultCode::kBadPhone;
    const auto holder = store_.accountWithPhone(phone);
    // A phone already bound to this same account counts as bindable, so rebinding the current
    // number is allowed. Only a phone held by another account gives kPhoneTaken.
    return holder && holder->guid != account.guid ? ResultCode::kPhoneTaken : ResultCode::kSuccess;
}

AccountAnswer SecurityRoutes::modifyPassword(const RouteParameters& parameters) {
    if (!parameters.hasAll({"user_name", "user_password", "new_password", "token"})) return badRequest();
    auto checked = signedInWithPassword(parameters);
    if (const auto* refusal = std::get_if<ResultCode>(&checked)) return AccountAnswer::refused(*refusal);
    auto account = std::get<Account>(std::move(checked));
    const auto newPassword = parameters.decoded("new_password");
    if (const auto check = newPasswordCheck(account, newPassword); check != ResultCode::kSuccess)
        return AccountAnswer::refused(check);
    account.passwordHash = AccountSecrets::hashPassword(*newPassword);
    const auto token = sessions_.renewToken(account);
    // The new token is answered only after saveAccount succeeds. A failed save leaves the stored
    // account as it was.
    if (!store_.saveAccount(account)) return AccountAnswer::refused(ResultCode::kServerError);
    return AccountAnswer::success({{"token", token}});
}

AccountAnswer SecurityRoutes::sendPhoneVerifyCode(const RouteParameters& parameters) {
    if (!parameters.hasAll({"phone_num", "act"})) return badRequest();
    const auto& phone = parameters.text("phone_num");
    // Binding needs a signed-in account and a phone it may take before any code is sent. Recovery
    // needs only a phone that is already bound to some account.
    if (isAct(parameters, SmsPurpose::kBindPhone)) {
        if (!parameters.hasAll({"user_name", "token"})) return badRequest();
        const auto account = sessions_.signedIn(parameters);
        if (const auto* refusal = std::get_if<ResultCode>(&account)) return AccountAnswer::refused(*refusal);
        if (const auto check = bindable(std::get<Account>(account), phone); check != ResultCode::kSuccess)
            return AccountAnswer::refused(check);
        return answerOf(sms_.sendCode(phone, SmsPurpose::kBindPhone));
    }
    if (isAct(parameters, SmsPurpose::kPasswordRecovery)) {
        if (!AccountRules::isPhoneNumber(phone)) return AccountAnswer::refused(ResultCode::kBadPhone);
        if (!store_.accountWithPhone(phone)) return AccountAnswer::refused(ResultCode::kPhoneNotBound);
        return answerOf(sms_.sendCode(phone, SmsPurpose::kPasswordRecovery));
    }
    // Any act other than these two purposes is a bad request here.
    return badRequest();
}

AccountAnswer SecurityRoutes::bindTelephone(const RouteParameters& parameters) {
    if (!parameters.hasAll({"user_name", "phone_num", "token", "verify_code", "act"}) ||
        !isAct(parameters, SmsPurpose::kBindPhone))
        return badRequest();
    auto checked = sessions_.signedIn(parameters);
    if (const auto* refusal = std::get_if<ResultCode>(&checked)) return AccountAnswer::refused(*refusal);
    auto account = std::get<Account>(std::move(checked));
    const auto& phone = parameters.text("phone_num");
    if (const auto check = bindable(account, phone); check != ResultCode::kSuccess)
        return AccountAnswer::refused(check);
    // The code is used only after the phone is known to be bindable, so a bind refused on the
    // phone does not use up the code.
    if (const auto check = sms_.useCode(phone, SmsPurpose::kBindPhone, parameters.text("verify_code"));
        check != ResultCode::kSuccess)
        return AccountAnswer::refused(check);
    account.phone = phone;
    if (!store_.saveAccount(account)) return AccountAnswer::refused(ResultCode::kServerError);
    return AccountAnswer::success({{"tel_binded_status", 1}});
}

AccountAnswer SecurityRoutes::verifyPassword(const RouteParameters& parameters) const {
    if (!parameters.hasAll({"user_name", "user_password", "token"})) return badRequest();
    const auto checked = signedInWithPassword(parameters);
    if (const auto* refusal = std::get_if<ResultCode>(&checked)) return AccountAnswer::refused(*refusal);
    return AccountAnswer::success();
}

AccountAnswer SecurityRoutes::getBackUserName(const RouteParameters& parameters) {
    // Name recovery takes the literal act "3" rather than an SmsPurpose and sends no code; the
    // name goes out by SMS directly.
    if (!parameters.hasAll({"phone_num", "act"}) || parameters.text("act") != "3") return badRequest();
    const auto& phone = parameters.text("phone_num");
    if (!AccountRules::isPhoneNumber(phone)) return AccountAnswer::refused(ResultCode::kBadPhone);
    const auto account = store_.accountWithPhone(phone);
    if (!account) return AccountAnswer::refused(ResultCode::kPhoneNotBound);
    // A phone gets at most kNameRecoveriesPerWindow recoveries within the last
    // kNameRecoveryWindowSeconds. The recovery is recorded before the SMS is sent, so if the
    // record fails nothing is sent.
    if (store_.nameRecoveriesSince(phone, now() - kNameRecoveryWindowSeconds) >= kNameRecoveriesPerWindow)
        return AccountAnswer::refused(ResultCode::kTooManyNameRecoveries);
    if (!store_.addNameRecovery(phone, now())) return AccountAnswer::refused(ResultCode::kServerError);
    sms_.deliver(phone, "user name " + account->name);
    return AccountAnswer::success();
}

AccountAnswer SecurityRoutes::verifyPhoneCode(const RouteParameters& parameters) {
    if (!parameters.hasAll({"verify_code", "phone_num", "act"}) ||
        !isAct(parameters, SmsPurpose::kPasswordRecovery))
        return badRequest();
    const auto& phone = parameters.text("phone_num");
    if (!AccountRules::isPhoneNumber(phone)) return AccountAnswer::refused(ResultCode::kBadPhone);
    if (!store_.accountWithPhone(phone)) return AccountAnswer::refused(ResultCode::kPhoneNotBound);
    if (const auto check = sms_.useCode(phone, SmsPurpose::kPasswordRecovery, parameters.text("verify_code"));
        check != ResultCode::kSuccess)
        return AccountAnswer::refused(check);
    // A matched code becomes a reset allowance stamped with the current time, which
    // getBackPassword reads.
    return answerOf(store_.allowReset(phone, now()) ? ResultCode::kSuccess : ResultCode::kServerError);
}

AccountAnswer SecurityRoutes::getBackPassword(const RouteParameters& parameters) {
    if (!parameters.hasAll({"phone_num", "new_password", "act"}) ||
        !isAct(parameters, SmsPurpose::kPasswordRecovery))
        return badRequest();
    const auto& phone = parameters.text("phone_num");
    if (!AccountRules::isPhoneNumber(phone)) return AccountAnswer::refused(ResultCode::kBadPhone);
    auto account = store_.accountWithPhone(phone);
    if (!account) return AccountAnswer::refused(ResultCode::kPhoneNotBound);
    const auto allowedSince = store_.resetAllowedSince(phone);
    // Without an allowance from verifyPhoneCode, the reset is refused as kCodeInvalid.
    if (!allowedSince) return AccountAnswer::refused(ResultCode::kCodeInvalid);
    // With an allowance at 1000 and a window of 600 seconds, a request at 1600 still passes, but
    // one at 1601 is too late. The late request removes the allowance, so the code must be
    // verified again.
    if (now() - *allowedSince > kResetWindowSeconds) {
        store_.removeReset(phone);
        return AccountAnswer::refused(ResultCode::kResetTimedOut);
    }
    const auto newPassword = parameters.decoded("new_password");
    if (const auto check = newPasswordCheck(*account, newPassword); check != ResultCode::kSuccess)
        return AccountAnswer::refused(check);
    account->passwordHash = AccountSecrets::hashPassword(*newPassword);
    // Whoever held the old password may hold a session too: it ends with the reset.
    AccountSessions::revoke(*account);
    // The allowance is removed only after the new password has been saved, so one allowance serves
    // one reset.
    if (!store_.saveAccount(*account) || !store_.removeReset(phone))
        return AccountAnswer::refused(ResultCode::kServerError);
    return AccountAnswer::success();
}
