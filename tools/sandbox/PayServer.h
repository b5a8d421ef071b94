#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "libs/ZEpay/ZE_PaySDKDelegate.h"
#include "settings/AppSettings.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

// Plays the channel's pay server under "/zepay/": "sdkps" takes an order and offers the
// payment methods, "sdkmd" answers a method's payment order, "sdkmpd" a prepaid card, "sdkvd"
// checks a result of the Alipay client app, and "sdkpay" is the web cashier page with a pay and
// a cancel button. Requests arrive in the client's envelope (DES, the key cut from the sign in
// the query); answers are plain JSON whose "result" holds "code", 0 for success.
//
// httplib serves from a pool of threads; one lock makes the handlers take turns. Nothing logged
// holds a card number, a password, a token or a body.
class PayServer {
public:
    struct Options {
        bool wholeOrderCashier = false;  // answer "sdkps" with an empty body
        bool serverCheck = false;        // "vd" 1: the pay server checks Alipay results
    };

    // Result codes of this stand-in besides 0.
    static constexpr int kBadSign = 1001;
    static constexpr int kUnreadable = 1002;
    static constexpr int kUnknownToken = 1003;
    // A checked Alipay result that was not paid: the game's own code for a failed payment.
    static constexpr int kNotPaid = kZEPayFailure;
    static constexpr int kCardRefused = 1013;

    PayServer(AppSettings settings, Options options);
    void mount(httplib::Server& server);

private:
    struct Order {
        std::string dealseq;
        std::string subject;
        std::string fee;
    };
    using Fields = std::map<std::string, std::string>;

    std::string answerOrder(const httplib::Request& request);
    std::string answerMethod(const httplib::Request& request);
    std::string answerPrepaidCard(const httplib::Request& request);
    std::string answerAlipayCheck(const httplib::Request& request);
    std::string cashierPage(const httplib::Request& request) const;

    // The plain text; nothing when it does not open or is not UTF-8.
    std::optional<std::string> openEnvelope(const httplib::Request& request) const;
    bool signedWithRequestKey(const httplib::Request& request, const std::string& plain) const;
    std::optional<Fields> readMethodRequest(const httplib::Request& request, std::string& failure);
    const Order* orderFor(const std::string& token) const;

    AppSettings settings_;
    Options options_;
    std::mutex turn_;
    std::map<std::string, Order> ordersByToken_;
};
