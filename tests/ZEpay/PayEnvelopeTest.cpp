/*
 * Tests PayEnvelope's request builders by opening each envelope the way the server would. The sign
 * is taken from the address, the DES key is cut from the sign, and openssl decrypts the body in
 * CBC mode with the shared IV. Order envelopes reuse the order's own sign. Other requests are
 * signed with the upper-case MD5 of the plain text followed by the sign key. Builders that lack a
 * value return nothing and log a line.
 */
#include <gtest/gtest.h>

#include "libs/ZEpay/PayEnvelope.h"
#include "platform/foundation/Log.h"
#include "settings/AppSettings.h"
#include "tests/support/OpensslCommand.h"

namespace {

using testing_support::OpensslCommand;

// The lengths match the AppSettings comments: a 20-character sign key, a 2-character suffix and an
// 8-byte IV.
AppSettings testSettings() {
    AppSettings settings;
    settings.payServerBaseAddress = "http://pay.test";
    settings.payRequestSignKey = "K1k2K3k4K5k6K7k8K9k0";
    settings.payDesKeySuffix = "qz";
    settings.envelopeIv = "Iv8bytes";
    return settings;
}

// What the server does: the sign from the address, the key cut from it, the body decrypted.
struct Opened {
    std::string sign;
    std::optional<std::string> plain;
};

Opened openAsTheServer(const PayEnvelope& envelope, const AppSettings& settings) {
    const auto signAt = envelope.urlAddress.find("?sign=");
    // With no "?sign=" the result has an empty sign and no plain text, so every comparison against
    // it fails.
    if (signAt == std::string::npos) return {};
    // 6 is the length of "?sign=".
    auto sign = envelope.urlAddress.substr(signAt + 6);
    // Six characters from offset 6, plus the two-character suffix, make the 8-byte DES key. For
    // the sign "0123456789abcdef…" that gives "6789ab" plus "qz".
    const auto key = sign.substr(6, 6) + settings.payDesKeySuffix;
    return {sign, OpensslCommand::desCbcDecrypt(envelope.body, key, settings.envelopeIv)};
}

TEST(PayEnvelopeTest, OrderGoesUnderItsOwnLowerCaseSignWithoutTheSignInThePlainText) {
    const auto settings = testSettings();
    const std::string sign = "0123456789abcdef0123456789abcdef";
    const DESUtils::Dictionary order = {
        {"uid", "a&b=c"}, {"subject", "60金币"}, {"fee", "6"}, {"sign", sign}};
    const auto envelope = PayEnvelope::forOrder(order, settings);
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->tag, "http://pay.test/zepay/sdkps");
    EXPECT_EQ(envelope->urlAddress, "http://pay.test/zepay/sdkps?sign=" + sign);
    const auto opened = openAsTheServer(*envelope, settings);
    // The sign pair is dropped and the rest are sorted by key. Values stay unescaped, so "a&b=c"
    // appears as it stands.
    EXPECT_EQ(opened.plain, "fee=6&subject=60金币&uid=a&b=c");
}

TEST(PayEnvelopeTest, OtherRequestsGoUnderTheUpperCaseMd5OfPlainTextAndSignKey) {
    const auto settings = testSettings();
    const std::string token = "tok&en=1";
    const struct {
        std::optional<PayEnvelope> envelope;
        std::string endpoint;
        std::string plain;
    } cases[] = {
        {PayEnvelope::forMethod(token, "alipaysafe", settings), "sdkmd",
         "token=tok&en=1&paytype=alipaysafe"},
        {PayEnvelope::forPrepaidCard(token, "szx", {"50.00", "1234", "p&w=\"d\""}, settings),
         "sdkmpd",
         R"(token=tok&en=1&paytype=szx&reqdata={"cardfee":"50.00","cardnum":"1234","cardpwd":"p&w=\"d\""})"},
        {PayEnvelope::forAlipayCheck(token, "resultStatus={9000}&success=\"true\"", settings),
         "sdkvd",
         R"(token=tok&en=1&paytype=alipaysafe&verifydata=resultStatus={9000}&success="true")"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.envelope) << c.endpoint;
        const auto address = "http://pay.test/zepay/" + c.endpoint;
        EXPECT_EQ(c.envelope->tag, address);
        // The expected sign is the upper-case MD5 of the plain text followed by the 20-character
        // sign key.
        const auto sign = OpensslCommand::md5Upper(c.plain + settings.payRequestSignKey);
        EXPECT_EQ(c.envelope->urlAddress, address + "?sign=" + sign);
        EXPECT_EQ(openAsTheServer(*c.envelope, settings).plain, c.plain) << c.endpoint;
    }
}

TEST(PayEnvelopeTest, RequestWithoutAValueToCarryIsNotBuilt) {
    const auto settings = testSettings();
    ns::LogCapture log;
    EXPECT_FALSE(PayEnvelope::forMethod(std::nullopt, "alipaywap", settings));
    EXPECT_FALSE(PayEnvelope::forPrepaidCard(std::nullopt, "szx", {"1", "2", "3"}, settings));
    EXPECT_FALSE(PayEnvelope::forAlipayCheck(std::nullopt, "result", settings));
    EXPECT_FALSE(PayEnvelope::forAlipayCheck("token", std::nullopt, settings));
    EXPECT_FALSE(PayEnvelope::forOrder({{"fee", "6"}}, settings));
    // An 11-character sign is refused, like a missing one.
    EXPECT_FALSE(PayEnvelope::forOrder({{"fee", "6"}, {"sign", "0123456789a"}}, settings));
    // Six refusals, one log line each, and no line may carry the plain text.
    EXPECT_EQ(log.lines().size(), 6u);
    EXPECT_FALSE(log.contains("token=")) << "no plain text in the log";
}

TEST(PayEnvelopeTest, LongPlainTextIsStillSealed) {
    const auto settings = testSettings();
    // Two thousand bytes, far past one 8-byte block, must still round-trip through the server's
    // decryption.
    const std::string token(2000, 't');
    const auto envelope = PayEnvelope::forMethod(token, "unionpay", settings);
    ASSERT_TRUE(envelope);
    EXPECT_EQ(openAsTheServer(*envelope, settings).plain, "token=" + token + "&paytype=unionpay");
}

}  // namespace
