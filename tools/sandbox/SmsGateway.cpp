/*
 * Sends and checks SMS codes that are kept in AccountStore, keyed by phone and SmsPurpose's
 * integer value. Each text is "delivered" as one line through the Line callback. useCode relies on
 * an earlier sendCode for the same phone and purpose, and a code it accepts is removed.
 */
#include "tools/sandbox/SmsGateway.h"

#include "platform/foundation/Clock.h"
#include "tools/sandbox/AccountSecrets.h"
#include "tools/sandbox/AccountStore.h"

namespace {

std::string purposeText(SmsPurpose purpose) {
    return purpose == SmsPurpose::kBindPhone ? "bind phone" : "password recovery";
}

}  // namespace

SmsGateway::SmsGateway(AccountStore& store, std::shared_ptr<const ns::Clock> clock, Line line)
    : store_(store), clock_(std::move(clock)), line_(std::move(line)) {}

void SmsGateway::deliver(const std::string& phone, const std::string& text) const {
    line_("sms to " + phone + ": " + text);
}

ResultCode SmsGateway::sendCode(const std::string& phone, SmsPurpose purpose) {
    const double now = clock_->secondsSince1970();
    const int act = static_cast<int>(purpose);
    const auto last = store_.codeFor(phone, act);
    // For a code sent at t=100, a resend at t=159 gives kTooFrequent and one at t=160 is allowed,
    // since 60 is not below 60.
    if (last && now - last->sentAt < kResendAfterSeconds) return ResultCode::kTooFrequent;
    const SentCode sent{AccountSecrets::newSmsCode(), now};
    // When the save fails, nothing is delivered, so the phone never sees a code that the store
    // does not hold.
    if (!store_.saveCode(phone, act, sent)) return ResultCode::kServerError;
    deliver(phone, "code " + sent.code + " (" + purposeText(purpose) + "), valid for 180 seconds");
    return ResultCode::kSuccess;
}

ResultCode SmsGateway::useCode(const std::string& phone, SmsPurpose purpose, const std::string& code) {
    const int act = static_cast<int>(purpose);
    const auto sent = store_.codeFor(phone, act);
    // Expiry is strict: at sentAt+180 the code is still valid, at sentAt+181 it is kCodeInvalid.
    // An expired code is not removed here.
    if (!sent || clock_->secondsSince1970() - sent->sentAt > kCodeLifetimeSeconds)
        return ResultCode::kCodeInvalid;
    if (sent->code != code) return ResultCode::kWrongCode;
    return store_.removeCode(phone, act) ? ResultCode::kSuccess : ResultCode::kServerError;
}
