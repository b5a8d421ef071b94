#pragma once

#include <map>
#include <string>

// The payment result codes that checkAlipayResult, checkResult and the game's alerts share.
enum ZE_PayResultCode : int {
    kZEPaySuccess = 0,
    kZEPayFailure = 1,
    kZEPayAbnormal = 2,
    kZEPayPending = -1,
};

// What the payment library tells the game: the pay server's check of an Alipay result and four
// steps of the flow. Each operation is optional. A game side that takes card results or the
// player's own report also implements the small interfaces below; the facade closes the
// payment centre after relaying those only to such a game side.
class ZE_PaySDKDelegate {
public:
    virtual ~ZE_PaySDKDelegate() = default;
    // The pay server's check of an Alipay client result: a payment result code, 2 when the
    // check itself failed.
    virtual void checkResult(int /*code*/) {}
    // 0 the card network's screen opens, 1 a prepaid-card order was accepted, 2 the player
    // closed the payment centre, 3 the Alipay web cashier is shown.
    virtual void userBehavior(int /*behavior*/) {}
};

// The card network's screen has reported: "dealseq", "code" ("1" paid, "-1" not paid) and
// "resultStr" (its description, possibly empty).
class ZE_PaySDKUnionpayResultDelegate {
public:
    virtual ~ZE_PaySDKUnionpayResultDelegate() = default;
    virtual void unionpayResult(const std::map<std::string, std::string>& result) = 0;
};

// The player's own report after the Alipay client app: "dealseq", "select" ("success" or
// "fail").
class ZE_PaySDKPayStateDelegate {
public:
    virtual ~ZE_PaySDKPayStateDelegate() = default;
    virtual void payStateClick(const std::map<std::string, std::string>& choice) = 0;
};
