/*
 * Turns the pay server's answer into one report: an unreadable answer or a failed request reports
 * kFailed, an answer carrying another token is only logged, and a matching answer reports its own
 * code.
 */
#include "libs/ZEpay/centre/AlipayServerCheck.h"

#include <utility>

#include "libs/ZEpay/centre/PayAnswer.h"
#include "platform/foundation/Log.h"

AlipayServerCheck::AlipayServerCheck(std::string token, Report report)
    : token_(std::move(token)), report_(std::move(report)) {}

void AlipayServerCheck::resultSuccess(const std::optional<std::string>& text, const std::string&) {
    const auto answer = PayAnswer::parse(text);
    if (!answer) {
        ns::log("pay: the sdkvd answer is unreadable");
        report_(kFailed);
        return;
    }
    if (answer->token != token_) {
        ns::log("pay: an sdkvd answer of another order is dropped");
        return;
    }
    report_(answer->code);
}

void AlipayServerCheck::resultFaile(const net::Error&, const std::string&) {
    report_(kFailed);
}
