/*
 * Answers the pay SDK's requests over HTTP and keeps the accepted orders in memory, keyed by a
 * random token. Each POST is opened by openEnvelope (Base64, then DES-CBC with part of the key cut
 * from the sign parameter) and then checked against a signature. answerOrder stores the order and
 * returns its token. The method, prepaid-card and Alipay-check handlers parse
 * "token=...&paytype=..." through readMethodRequest and look that token up. The cashier page reads
 * the same map by token. Every handler that reads or writes ordersByToken_ runs under turn_.
 */
#include "tools/sandbox/PayServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "libs/ZEpay/DESUtils.h"
#include "libs/common/ParameterString.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "platform/foundation/Text.h"

namespace {

using json = nlohmann::json;

const char* const kGameName = "沙盒游戏";

// The methods offered for every order; the card kinds carry their tips, remark and amounts.
json offeredMethods() {
    // The list is built anew on each call, and offersAmount reads the "cfl" lists from here, so
    // the amounts offered to the client and the amounts accepted stay the same.
    return json::array({
        {{"code", "alipaywap"}},
        {{"code", "unionpay"}},
        {{"code", "szx"}, {"cnl", "17位数字"}, {"cpl", "18位数字"},
         {"ctl", "请确认所选面额与卡面额一致<br>面额不符将无法到账"},
         {"cfl", "10,20,30,50,100,300,500"}},
        {{"code", "unicom"}, {"cnl", "15位数字"}, {"cpl", "19位数字"},
         {"ctl", "请确认所选面额与卡面额一致"}, {"cfl", "20,30,50,100"}},
        {{"code", "telecom"}, {"cnl", "19位数字"}, {"cpl", "18位数字"}, {"ctl", ""},
         {"cfl", "50,100"}},
    });
}

// Every answer, success or not, is the given fields plus "result": {"code": code}. A "result" key
// already present in fields is overwritten.
std::string answer(int code, json fields = json::object()) {
    fields["result"] = {{"code", code}};
    return fields.dump();
}

std::string newToken() {
    // The token is 32 hex digits drawn from std::random_device. The device is static, so it is
    // opened once and shared across calls, which all happen under turn_.
    static std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string token;
    for (int i = 0; i < 32; ++i) token += "0123456789abcdef"[digit(device)];
    return token;
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Length is checked before the characters, so "" fails for any minimum above zero but passes with
// a minimum of 0.
bool allDigits(const std::string& text, std::size_t minimumLength) {
    return text.size() >= minimumLength &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Escapes the five HTML-special characters so that the subject and fee from the request appear as
// text on the cashier page, not as markup.
std::string htmlEscaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '&': escaped += "&amp;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// title and body are inserted as given; the callers escape whatever came from a request.
std::string cashierHtml(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
           "</title><style>body{font-family:sans-serif;text-align:center;margin:24px}"
           "a{display:inline-block;margin:12px;padding:10px 24px;border-radius:6px;color:#fff;"
           "text-decoration:none}.pay{background:#1a8fe3}.cancel{background:#8a8a8a}</style>"
           "</head><body>" +
           body + "</body></html>";
}

// The card kind's amounts as the client writes the chosen one ("%.2f").
bool offersAmount(const std::string& paytype, const std::string& cardfee) {
    // For paytype "szx" and cardfee "50.00", the "cfl" list is split on commas and "50" + ".00"
    // matches; "50.0" or "50" would not. A method without "cfl", such as "unionpay", reads "" and
    // never matches.
    for (const auto& method : offeredMethods()) {
        if (method.value("code", "") != paytype) continue;
        std::istringstream amounts(method.value("cfl", ""));
        std::string amount;
        while (std::getline(amounts, amount, ',')) {
            if (amount + ".00" == cardfee) return true;
        }
    }
    return false;
}

}  // namespace

PayServer::PayServer(AppSettings settings, Options options)
    : settings_(std::move(settings)), options_(options) {}

void PayServer::mount(httplib::Server& server) {
    // post registers a POST route that runs the member handler under turn_ and logs only the path
    // and the size of the answer. path is a string literal, so keeping the pointer after mount
    // returns is fine.
    const auto post = [&](const char* path, std::string (PayServer::*handle)(const httplib::Request&)) {
        server.Post(path, [this, path, handle](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard<std::mutex> turn(turn_);
            const std::string body = (this->*handle)(request);
            std::cerr << "pay server: " << path << " answered " << body.size() << " bytes\n";
            response.set_content(body, "application/json; charset=utf-8");
        });
    };
    post("/zepay/sdkps", &PayServer::answerOrder);
    post("/zepay/sdkmd", &PayServer::answerMethod);
    post("/zepay/sdkmpd", &PayServer::answerPrepaidCard);
    post("/zepay/sdkvd", &PayServer::answerAlipayCheck);
    server.Get("/zepay/sdkpay", [this](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard<std::mutex> turn(turn_);
        response.set_content(cashierPage(request), "text/html; charset=utf-8");
    });
    // The finish page reads no shared state, so it takes no lock. It only reports the outcome
    // picked on the cashier page.
    server.Get("/zepay/sdkpay/finish", [](const httplib::Request& request, httplib::Response& response) {
        const bool paid = request.get_param_value("outcome") == "paid";
        std::cerr << "pay server: web cashier " << (paid ? "paid" : "cancelled") << '\n';
        response.set_content(cashierHtml("收银台", paid ? "<h2>支付成功</h2>" : "<h2>支付已取消</h2>"),
                             "text/html; charset=utf-8");
    });
}

std::optional<std::string> PayServer::openEnvelope(const httplib::Request& request) const {
    const std::string sign = request.get_param_value("sign");
    // The DES key starts with characters 6 to 11 of sign, so a sign shorter than 12 characters
    // cannot supply one.
    if (sign.size() < 12) return std::nullopt;
    const auto cipher = crypto::base64Decode(request.body);
    if (!cipher) return std::nullopt;
    // For a sign beginning "0123456789ab", the key is "6789ab" followed by
    // settings_.payDesKeySuffix.
    const std::string key = sign.substr(6, 6) + settings_.payDesKeySuffix;
    auto plain = crypto::desCbcDecrypt(*cipher, key, settings_.envelopeIv);
    // Answers echo parts of the text as JSON, which holds UTF-8 only.
    if (!plain || !ns::Text::isWellFormedUtf8(*plain)) return std::nullopt;
    return plain;
}

bool PayServer::signedWithRequestKey(const httplib::Request& request, const std::string& plain) const {
    // The sign must equal the MD5 of the plain text followed by the request sign key, as
    // DESUtils::getMD5 returns it.
    return request.get_param_value("sign") == DESUtils::getMD5(plain + settings_.payRequestSignKey);
}

// Returns a pointer into ordersByToken_, or null when the token was never issued.
const PayServer::Order* PayServer::orderFor(const std::string& token) const {
    const auto found = ordersByToken_.find(token);
    return found == ordersByToken_.end() ? nullptr : &found->second;
}

std::string PayServer::answerOrder(const httplib::Request& request) {
    const auto plain = openEnvelope(request);
    if (!plain) return answer(kUnreadable);
    const auto parsed = common::ParameterString::parse(*plain);
    if (!parsed) return answer(kUnreadable);
    const auto& order = *parsed;
    // The order's own "d" field picks the sign key: "iPad" uses device class 1, and any other
    // value or a missing "d" uses class 0. The sign is then compared with the lowercased MD5 of
    // the plain text followed by that key.
    const auto& signKey = settings_.forDeviceClass(order.count("d") && order.at("d") == "iPad" ? 1 : 0).orderSignKey;
    if (request.get_param_value("sign") != lowered(DESUtils::getMD5(*plain + signKey))) {
        return answer(kBadSign);
    }
    // With wholeOrderCashier, a correctly signed order gets an empty body and no order is stored.
    if (options_.wholeOrderCashier) return "";
    // Missing fields become "", so an order without "fee" is stored and echoed with an empty fee.
    const auto value = [&](const char* key) { return order.count(key) ? order.at(key) : std::string(); };
    const std::string token = newToken();
    ordersByToken_[token] = Order{value("dealseq"), value("subject"), value("fee")};
    return answer(0, {{"token", token}, {"gname", kGameName}, {"subject", value("subject")},
                      {"fee", value("fee")}, {"ptype", offeredMethods()}});
}

// "token=T&paytype=P" with, for the prepaid card and the Alipay check, a last pair whose value
// runs to the end (JSON or the Alipay result text may hold "&" and "=").
std::optional<PayServer::Fields> PayServer::readMethodRequest(const httplib::Request& request,
                                                              std::string& failure) {
    // failure starts as kUnreadable and each later refusal replaces it, so the caller can return
    // it whenever no fields come back.
    failure = answer(kUnreadable);
    const auto plain = openEnvelope(request);
    if (!plain || plain->rfind("token=", 0) != 0) return std::nullopt;
    if (!signedWithRequestKey(request, *plain)) {
        failure = answer(kBadSign);
        return std::nullopt;
    }
    // For "token=ab12&paytype=szx&reqdata={...}", the token is the text between "token=" (6
    // characters) and "&paytype=", and rest starts after the 9 characters of "&paytype=".
    const auto paytypeAt = plain->find("&paytype=");
    if (paytypeAt == std::string::npos) return std::nullopt;
    Fields fields{{"token", plain->substr(6, paytypeAt - 6)}};
    std::string rest = plain->substr(paytypeAt + 9);
    // Only the first of "reqdata" and "verifydata" found in rest is taken, and everything after
    // its "=" becomes its value. What remains before it is the paytype. For example, rest
    // "szx&reqdata={"a":"b&c"}" gives reqdata {"a":"b&c"} and paytype "szx".
    for (const char* last : {"reqdata", "verifydata"}) {
        const auto at = rest.find(std::string("&") + last + "=");
        if (at == std::string::npos) continue;
        fields[last] = rest.substr(at + std::string(last).size() + 2);
        rest.resize(at);
        break;
    }
    fields["paytype"] = rest;
    // A request passes only when answerOrder issued its token. An unknown token is echoed back in
    // the refusal.
    if (!orderFor(fields["token"])) {
        failure = answer(kUnknownToken, {{"token", fields["token"]}});
        return std::nullopt;
    }
    return fields;
}

std::string PayServer::answerMethod(const httplib::Request& request) {
    std::string failure;
    const auto fields = readMethodRequest(request, failure);
    if (!fields) return failure;
    const std::string& token = fields->at("token");
    const std::string& paytype = fields->at("paytype");
    const Order& order = *orderFor(token);
    json reply = {{"token", token}, {"paytype", paytype}};
    // "alipaysafe" gets order text for the Alipay client, plus "vd", which tells whether the
    // result must come back through sdkvd. "alipaywap" gets the cashier page URL on the host the
    // request named, and "unionpay" gets a small XML order. Any other paytype, including the card
    // kinds, is answered with kCardRefused and the echo.
    if (paytype == "alipaysafe") {
        reply["vd"] = options_.serverCheck ? 1 : 0;
        reply["respdata"] = "partner=\"sandbox\"&out_trade_no=\"" + order.dealseq + "\"&subject=\"" +
                            order.subject + "\"&total_fee=\"" + order.fee + "\"";
    } else if (paytype == "alipaywap") {
        reply["respdata"] = "http://" + request.get_header_value("Host") + "/zepay/sdkpay?token=" + token;
    } else if (paytype == "unionpay") {
        reply["respdata"] = "<order><dealseq>" + order.dealseq + "</dealseq><fee>" + order.fee +
                            "</fee></order>";
    } else {
        return answer(kCardRefused, reply);
    }
    return answer(0, reply);
}

std::string PayServer::answerPrepaidCard(const httplib::Request& request) {
    std::string failure;
    const auto fields = readMethodRequest(request, failure);
    // Without a "reqdata" pair the answer is failure, which still holds kUnreadable even though
    // the envelope itself was read.
    if (!fields || !fields->count("reqdata")) return failure;
    json reply = {{"token", fields->at("token")}, {"paytype", fields->at("paytype")}};
    // reqdata that is not JSON, or that lacks a string field, reads that field as "", which fails
    // allDigits. The card is then refused, not the request.
    const json card = json::parse(fields->at("reqdata"), nullptr, false);
    const auto text = [&](const char* key) {
        return card.is_object() && card.contains(key) && card[key].is_string() ? card[key].get<std::string>()
                                                                             : std::string();
    };
    // The card is accepted when its number and password each have at least 8 digits and its amount
    // is one offered for this card kind, such as "szx" with "100.00". Nothing else about the card
    // is checked.
    const bool accepted = allDigits(text("cardnum"), 8) && allDigits(text("cardpwd"), 8) &&
                          offersAmount(fields->at("paytype"), text("cardfee"));
    return answer(accepted ? 0 : kCardRefused, reply);
}

std::string PayServer::answerAlipayCheck(const httplib::Request& request) {
    std::string failure;
    const auto fields = readMethodRequest(request, failure);
    if (!fields || !fields->count("verifydata")) return failure;
    const Order& order = *orderFor(fields->at("token"));
    const std::string& result = fields->at("verifydata");
    // The payment counts as paid only when the result text names this order's dealseq as
    // out_trade_no and also carries success="true", which is the form
    // AlipayClientStandIn::returnUrl appends.
    const bool paid = result.find("out_trade_no=\"" + order.dealseq + "\"") != std::string::npos &&
                      result.find("success=\"true\"") != std::string::npos;
    return answer(paid ? 0 : kNotPaid, {{"token", fields->at("token")}});
}

std::string PayServer::cashierPage(const httplib::Request& request) const {
    // The subject and fee from the query are shown only when the token names no stored order; a
    // known token always shows the stored values. Both are escaped either way.
    std::string subject = request.get_param_value("subject");
    std::string fee = request.get_param_value("fee");
    if (const Order* order = orderFor(request.get_param_value("token"))) {
        subject = order->subject;
        fee = order->fee;
    }
    return cashierHtml("收银台", "<h2>收银台</h2><p>" + htmlEscaped(subject) + "</p><p>￥" + htmlEscaped(fee) +
                                    "</p><a class=\"pay\" id=\"pay\" href=\"/zepay/sdkpay/finish?outcome=paid\">"
                                    "确认支付</a><a class=\"cancel\" id=\"cancel\" "
                                    "href=\"/zepay/sdkpay/finish?outcome=cancelled\">取消</a>");
}
