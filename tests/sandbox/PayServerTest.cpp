/*
 * Runs `PayServer` mounted on an httplib server in a `ServingThread` on a local port. Requests are
 * built with the client's own `PayEnvelope` builders and posted to it, so each test exercises both
 * the client's sealing and the server's reading. Most tests first create a signed order to get a
 * token, then send method, prepaid card or Alipay-check requests under that token. The tests cover
 * order signing per device class, refusals, UTF-8 checks, the cashier page's escaping, and the
 * whole-order cashier option.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "libs/ZEpay/DESUtils.h"
#include "libs/ZEpay/PayEnvelope.h"
#include "libs/ZEpay/ZE_PaySDKDelegate.h"
#include "settings/AppSettings.h"
#include "tests/support/ServingThread.h"
#include "tools/sandbox/PayServer.h"

namespace {

using json = nlohmann::json;

// Fixed keys used by both client and server. The phone key signs iPhone orders and the tablet key
// signs iPad orders. The base address only shapes the envelope URL, since `post` sends just its
// path.
AppSettings testSettings() {
    AppSettings settings;
    settings.payServerBaseAddress = "http://pay.test";
    settings.payRequestSignKey = "K1k2K3k4K5k6K7k8K9k0";
    settings.payDesKeySuffix = "qz";
    settings.envelopeIv = "Iv8bytes";
    settings.phone.orderSignKey = "P0p1P2p3P4p5P6p7P8p9P0p1P2p3P4p5";
    settings.tablet.orderSignKey = "T0t1T2t3T4t5T6t7T8t9T0t1T2t3T4t5";
    return settings;
}

// The pay server on a port of its own, reached with the client's own envelopes.
class PayServerTest : public ::testing::Test {
protected:
    // The options are forwarded so that a subclass can configure the server. Routes are mounted
    // before the serving thread starts, so no request arrives at an unmounted server.
    explicit PayServerTest(PayServer::Options options = {}) : pay(settings, options) {
        pay.mount(http);
        serving = std::make_unique<testing_support::ServingThread>(http);
    }

    // Signs the order the way the game's server does. The sign is the MD5 of `getMD5Str(order)`
    // followed by the device class's key, lower-cased, and added under "sign" only after it is
    // computed. Changing any field afterwards leaves a stale sign.
    DESUtils::Dictionary signedOrder(const std::string& device = "iPhone",
                                     const std::string& subject = "60金币") const {
        DESUtils::Dictionary order = {{"game", "1001"}, {"gamesvr", ""},  {"uid", "u7"},
                                      {"subject", subject}, {"fee", "6"}, {"dealseq", "p20261214abc"},
                                      {"paytype", "alipaywap"}, {"v", "1.3"}, {"d", device}};
        // Any device other than "iPad" is signed with the phone key.
        const auto& key = device == "iPad" ? settings.tablet.orderSignKey : settings.phone.orderSignKey;
        std::string sign = DESUtils::getMD5(DESUtils::getMD5Str(order) + key);
        // The cast to unsigned char keeps `std::tolower` defined for bytes above 127.
        for (auto& c : sign) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        order["sign"] = sign;
        return order;
    }

    // An envelope the client could not build is recorded as a failure and yields an empty body.
    std::string post(const std::optional<PayEnvelope>& envelope) {
        EXPECT_TRUE(envelope.has_value());
        if (!envelope) return {};
        // Keeps everything from "/zepay/" on, including the query that carries the sign, and drops
        // the configured base address.
        const auto path = envelope->urlAddress.substr(envelope->urlAddress.find("/zepay/"));
        httplib::Client client("127.0.0.1", serving->port());
        const auto reply = client.Post(path, envelope->body, "text/plain");
        // A failed connection yields text that is not JSON, so no expected answer can match it.
        return reply ? reply->body : std::string("no answer");
    }

    json postJson(const std::optional<PayEnvelope>& envelope) {
        // Parses without throwing; a body that is not JSON becomes a discarded value.
        return json::parse(post(envelope), nullptr, false);
    }

    // Returns "" when the answer carries no token.
    std::string tokenOfNewOrder() {
        return postJson(PayEnvelope::forOrder(signedOrder(), settings)).value("token", "");
    }

    static int code(const json& answer) { return answer["result"]["code"].get<int>(); }

    AppSettings settings = testSettings();
    PayServer pay;
    httplib::Server http;
    std::unique_ptr<testing_support::ServingThread> serving;
};

// The same order is accepted when signed for either device class.
TEST_F(PayServerTest, OrderSignedForItsDeviceClassIsAnsweredWithTokenLabelsAndMethods) {
    for (const std::string device : {"iPhone", "iPad"}) {
        const auto answer = postJson(PayEnvelope::forOrder(signedOrder(device), settings));
        EXPECT_EQ(code(answer), 0) << device;
        EXPECT_EQ(answer["token"].get<std::string>().size(), 32u);
        EXPECT_EQ(answer["subject"], "60金币");
        EXPECT_EQ(answer["fee"], "6");
        EXPECT_FALSE(answer["gname"].get<std::string>().empty());
        // Five methods are offered; the first is "alipaywap", and the third carries the list of
        // card face values.
        ASSERT_EQ(answer["ptype"].size(), 5u);
        EXPECT_EQ(answer["ptype"][0]["code"], "alipaywap");
        EXPECT_EQ(answer["ptype"][2]["cfl"], "10,20,30,50,100,300,500");
    }
}

TEST_F(PayServerTest, OrderWithAnotherSignOrAnUnreadableBodyIsRefused) {
    auto order = signedOrder();
    order["fee"] = "600";  // changed after signing
    EXPECT_EQ(code(postJson(PayEnvelope::forOrder(order, settings))), PayServer::kBadSign);

    httplib::Client client("127.0.0.1", serving->port());
    // An arbitrary sign with a body that is not Base64 must get `kUnreadable` rather than any
    // other refusal.
    const auto reply = client.Post("/zepay/sdkps?sign=0123456789abcdef", "not base64!", "text/plain");
    ASSERT_TRUE(reply);
    EXPECT_EQ(code(json::parse(reply->body)), PayServer::kUnreadable);
}

// Answers echo the request's texts; one that is no UTF-8 is refused before anything is kept.
TEST_F(PayServerTest, RequestsWhoseTextIsNotUtf8AreRefusedWithJson) {
    const auto token = tokenOfNewOrder();
    // A lone 0xFF byte is never valid UTF-8. It is placed in turn in an order's subject, in the
    // token of an Alipay check and in a method's paytype.
    const std::optional<PayEnvelope> envelopes[] = {
        PayEnvelope::forOrder(signedOrder("iPhone", "\xff"), settings),
        PayEnvelope::forAlipayCheck("\xff", "y", settings),
        PayEnvelope::forMethod(token, "\xff", settings),
    };
    for (const auto& envelope : envelopes) {
        ASSERT_TRUE(envelope.has_value());
        const auto answer = postJson(envelope);
        ASSERT_TRUE(answer.is_object()) << envelope->urlAddress;
        EXPECT_EQ(code(answer), PayServer::kUnreadable) << envelope->urlAddress;
        EXPECT_FALSE(answer.contains("token"));
    }
}

TEST_F(PayServerTest, MethodOrdersCarryTheTokenAndWhatEachMethodOpens) {
    const auto token = tokenOfNewOrder();
    struct Case {
        const char* paytype;
        const char* respdataHolds;
    };
    // For each method, respdata must hold a known piece: the order's dealseq as `out_trade_no` for
    // alipaysafe, the cashier path with the token for alipaywap, and a `<dealseq>` element for
    // unionpay.
    for (const Case c : {Case{"alipaysafe", "out_trade_no=\"p20261214abc\""},
                         Case{"alipaywap", "/zepay/sdkpay?token="}, Case{"unionpay", "<dealseq>p20261214abc</dealseq>"}}) {
        const auto answer = postJson(PayEnvelope::forMethod(token, c.paytype, settings));
        EXPECT_EQ(code(answer), 0) << c.paytype;
        EXPECT_EQ(answer["token"], token);
        EXPECT_EQ(answer["paytype"], c.paytype);
        EXPECT_NE(answer["respdata"].get<std::string>().find(c.respdataHolds), std::string::npos) << c.paytype;
    }
    EXPECT_EQ(postJson(PayEnvelope::forMethod(token, "alipaysafe", settings))["vd"], 0);
    // A token the server never issued is refused with `kUnknownToken`.
    EXPECT_EQ(code(postJson(PayEnvelope::forMethod("unknown", "unionpay", settings))), PayServer::kUnknownToken);
}

TEST_F(PayServerTest, PrepaidCardIsAcceptedOnlyWithDigitsAndAnOfferedAmount) {
    const auto token = tokenOfNewOrder();
    struct Case {
        PayEnvelope::Card card;
        int expected;
    };
    // Only the first case is accepted. 40.00 is not among the offered values
    // "10,20,30,50,100,300,500", "1234abc" has letters, and an empty password fails the digit
    // check.
    const Case cases[] = {
        {{"50.00", "12345678901234567", "123456789012345678"}, 0},
        {{"40.00", "12345678901234567", "123456789012345678"}, PayServer::kCardRefused},
        {{"50.00", "1234abc", "123456789012345678"}, PayServer::kCardRefused},
        {{"50.00", "12345678901234567", ""}, PayServer::kCardRefused},
    };
    for (const auto& c : cases) {
        const auto answer = postJson(PayEnvelope::forPrepaidCard(token, "szx", c.card, settings));
        EXPECT_EQ(code(answer), c.expected) << c.card.cardfee << " " << c.card.cardnum;
        // The paytype is echoed whether the card was taken or refused.
        EXPECT_EQ(answer["paytype"], "szx");
    }
}

// The codes are the game's own: paid, or a failed payment that the game tells the player of.
TEST_F(PayServerTest, AlipayCheckPassesOnlyAPaidResultOfThisOrder) {
    const auto token = tokenOfNewOrder();
    const std::string paid = "out_trade_no=\"p20261214abc\"&success=\"true\"";
    // Passes only when the result names this order's dealseq and success is "true"; the next two
    // cases change one of these and must fail.
    EXPECT_EQ(code(postJson(PayEnvelope::forAlipayCheck(token, paid, settings))), kZEPaySuccess);
    EXPECT_EQ(code(postJson(PayEnvelope::forAlipayCheck(
                  token, "out_trade_no=\"other\"&success=\"true\"", settings))),
              kZEPayFailure);
    EXPECT_EQ(code(postJson(PayEnvelope::forAlipayCheck(
                  token, "out_trade_no=\"p20261214abc\"&success=\"false\"", settings))),
              kZEPayFailure);
}

TEST_F(PayServerTest, CashierPageEscapesWhatTheAddressCarries) {
    httplib::Client client("127.0.0.1", serving->port());
    // The subject is a percent-escaped script tag. The page must show it escaped, never raw, while
    // still holding its pay and cancel elements.
    const auto reply = client.Get("/zepay/sdkpay?subject=%3Cscript%3Ex%3C%2Fscript%3E&fee=6");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body.find("<script>"), std::string::npos);
    EXPECT_NE(reply->body.find("&lt;script&gt;"), std::string::npos);
    EXPECT_NE(reply->body.find("id=\"pay\""), std::string::npos);
    EXPECT_NE(reply->body.find("id=\"cancel\""), std::string::npos);
}

class WholeOrderCashierTest : public PayServerTest {
protected:
    // Turns on both `wholeOrderCashier` and `serverCheck` for every test of this class.
    WholeOrderCashierTest() : PayServerTest(PayServer::Options{.wholeOrderCashier = true, .serverCheck = true}) {}
};

TEST_F(WholeOrderCashierTest, OrderIsAnsweredWithAnEmptyBody) {
    // An empty string here means an answer with an empty body; a failed connection would give "no
    // answer" instead.
    EXPECT_EQ(post(PayEnvelope::forOrder(signedOrder(), settings)), "");
}

}  // namespace
