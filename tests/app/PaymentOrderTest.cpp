/*
 * Checks PaymentOrder::fromCommand, which turns a purchase command URL's four path arguments into
 * the signed dictionary the payment facade takes. A UUID source installed for the test makes
 * generated UUIDs come from countingBytes, so the deal number can be written out in full. The
 * device class picks the device name and the game values, and the seconds give the time inside the
 * deal number. Further tests cover commands missing an argument and two orders getting different
 * deal numbers.
 */
#include "app/PaymentOrder.h"

#include <gtest/gtest.h>

#include "libs/ZEpay/ZE_PaySDK.h"
#include "platform/foundation/Uuid.h"
#include "tests/app/ShellTest.h"

namespace {

// Bytes 0 to 15 in order, so the generated UUID is the same on every run.
ns::Uuid::Bytes countingBytes() {
    ns::Uuid::Bytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
    return bytes;
}

// The UUID of countingBytes() without its dashes.
constexpr const char* kGuidDigits = "000102030405460788090a0b0c0d0e0f";

struct OrderCase {
    const char* name;
    const char* url;
    int deviceClass;
    double secondsSince1970;
    ZE_PaySDK::Dictionary order;
};

class PaymentOrderTable : public ::testing::TestWithParam<OrderCase> {};

TEST_P(PaymentOrderTable, BuildsTheNineKeysAndSignsThem) {
    const auto& row = GetParam();
    ns::Uuid::ScopedSource uuids(countingBytes);
    const auto command = PageCommand::parse(row.url);
    ASSERT_TRUE(command);
    const auto order =
        PaymentOrder::fromCommand(*command, shellTestSettings(), row.deviceClass, row.secondsSince1970);
    ASSERT_TRUE(order);
    EXPECT_EQ(*order, row.order);
}

// Each path is /count/fee/prefix/uid: count 600 becomes subject "600金币", the fee passes through
// unchanged, and dealseq is the prefix, then the UTC time to the minute as digits, then the UUID
// digits, so the .7 in 1700000000.7 leaves no trace. Escapes in the path are decoded, so u%207
// becomes "u 7". The sign is the MD5 hex digest of the key=value pairs in key order joined by &,
// followed by the device's key.
INSTANTIATE_TEST_SUITE_P(
    Purchases, PaymentOrderTable,
    ::testing::Values(
        // 1700000000 is 2023-11-14 22:13:20 UTC. The sign:
        // printf '%s' 'd=iPhone&dealseq=abc202311142213000102030405460788090a0b0c0d0e0f&fee=6&game=3001&gamesvr=&paytype=alipaywap&subject=600金币&uid=12345&v=1.3PhoneSignKey0123456789abcdefGHIJ' | md5sum
        OrderCase{"Phone", "dizuvodova://iap.action/600/6/abc/12345", 0, 1700000000.7,
                  {{"game", "3001"},
                   {"gamesvr", ""},
                   {"uid", "12345"},
                   {"subject", "600金币"},
                   {"fee", "6"},
                   {"dealseq", std::string("abc202311142213") + kGuidDigits},
                   {"paytype", "alipaywap"},
                   {"v", "1.3"},
                   {"d", "iPhone"},
                   {"sign", "68b59752597243de11baf2265fbd236c"}}},
        // 1704423840 is 2024-01-05 03:04:00 UTC. The sign:
        // printf '%s' 'd=iPad&dealseq=P-202401050304000102030405460788090a0b0c0d0e0f&fee=0.99&game=3002&gamesvr=&paytype=alipaywap&subject=6金币&uid=u 7&v=1.3TabletSignKey123456789abcdefGHIJ' | md5sum
        OrderCase{"TabletWithEscapedArguments", "dizuvodova://iap.action/6/0.99/P-/u%207", 1,
                  1704423840,
                  {{"game", "3002"},
                   {"gamesvr", ""},
                   {"uid", "u 7"},
                   {"subject", "6金币"},
                   {"fee", "0.99"},
                   {"dealseq", std::string("P-202401050304") + kGuidDigits},
                   {"paytype", "alipaywap"},
                   {"v", "1.3"},
                   {"d", "iPad"},
                   {"sign", "a0981c95127469e658c8c5268e55ab17"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing fourth argument gives no order, and so does an empty one after a trailing slash.
TEST(PaymentOrderTest, NeedsAllFourArguments) {
    for (const char* url : {"dizuvodova://iap.action", "dizuvodova://iap.action/600/6/abc",
                            "dizuvodova://iap.action/600/6/abc/"}) {
        const auto command = PageCommand::parse(url);
        ASSERT_TRUE(command) << url;
        EXPECT_FALSE(PaymentOrder::fromCommand(*command, shellTestSettings(), 0, 1700000000)) << url;
    }
}

// With no fixed UUID source each call draws a new UUID, so two orders made in the same minute
// still differ in dealseq and therefore in sign.
TEST(PaymentOrderTest, EachOrderGetsANewDealNumber) {
    const auto command = PageCommand::parse("dizuvodova://iap.action/600/6/abc/12345");
    ASSERT_TRUE(command);
    const auto first = PaymentOrder::fromCommand(*command, shellTestSettings(), 0, 1700000000);
    const auto second = PaymentOrder::fromCommand(*command, shellTestSettings(), 0, 1700000000);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->at("dealseq"), second->at("dealseq"));
    EXPECT_NE(first->at("sign"), second->at("sign"));
}

}  // namespace
