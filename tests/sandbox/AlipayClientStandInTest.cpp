#include <gtest/gtest.h>

#include "platform/foundation/File.h"
#include "platform/kits/AlipayBridge.h"
#include "tools/sandbox/AlipayClientStandIn.h"

namespace {

// Reads a key file from the source tree. A missing file gives "", which makes `returnUrl` yield
// nothing and fails the `ASSERT_TRUE(url)` below.
std::string developmentKey(const char* name) {
    return ns::File::read(std::string(DIZUVODOVA_SOURCE_DIR) + "/tools/sandbox/keys/" + name).value_or("");
}

const std::string kOrder = "partner=\"sandbox\"&out_trade_no=\"d1\"&subject=\"60金币\"&total_fee=\"6\"";

TEST(AlipayClientStandInTest, ReadsTheOpeningUrlTheBridgeWrites) {
    const auto url = kits::AlipayBridge::clientAppUrl(kOrder, "dizuvodova");
    ASSERT_TRUE(url);
    const auto payment = AlipayClientStandIn::readOpeningUrl(*url);
    ASSERT_TRUE(payment);
    EXPECT_EQ(payment->orderText, kOrder);
    EXPECT_EQ(payment->returnScheme, "dizuvodova");
    // Refused in turn: a URL with the wrong scheme, a query that decodes to text that is not JSON,
    // and a query that decodes to a JSON array instead of an object.
    for (const char* other : {"dizuvodova://safepay/?x", "safepay://alipayclient/?%7Bnot json", "safepay://alipayclient/?%5B%5D"}) {
        EXPECT_FALSE(AlipayClientStandIn::readOpeningUrl(other)) << other;
    }
}

TEST(AlipayClientStandInTest, ReturnUrlCarriesASignedResultThatTheApplicationVerifies) {
    const std::string privateKey = developmentKey("alipay-dev-private.pem");
    const std::string publicKey = developmentKey("alipay-dev-public.pem");
    struct Case {
        AlipayClientStandIn::Outcome outcome;
        int status;
        const char* ending;
    };
    // Paid must come back as status 9000 with `&success="true"` appended to the order; Cancelled
    // must come back as 6001 with `&success="false"`.
    for (const Case c : {Case{AlipayClientStandIn::Outcome::Paid, 9000, "&success=\"true\""},
                         Case{AlipayClientStandIn::Outcome::Cancelled, 6001, "&success=\"false\""}}) {
        const auto url = AlipayClientStandIn::returnUrl({kOrder, "dizuvodova"}, c.outcome, privateKey);
        ASSERT_TRUE(url);
        EXPECT_TRUE(url->starts_with("dizuvodova://safepay/?"));
        const auto result = kits::AlipayBridge::resultFromUrl(*url);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->statusCode, c.status);
        EXPECT_EQ(result->resultText, kOrder + c.ending);
        EXPECT_TRUE(kits::AlipayBridge::verify(result->resultText, result->signature, publicKey));
        // Adding a single space must break verification, so the signature covers the exact result
        // text.
        EXPECT_FALSE(kits::AlipayBridge::verify(result->resultText + " ", result->signature, publicKey));
    }
    // Key text that is not a usable private key gives no URL at all.
    EXPECT_FALSE(AlipayClientStandIn::returnUrl({kOrder, "dizuvodova"}, AlipayClientStandIn::Outcome::Paid, "no key"));
}

}  // namespace
