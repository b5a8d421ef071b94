/*
 * Exercises the payment bridge's return and request URLs with an RSA key pair from the sandbox
 * folder. Results are signed here with the private key and wrapped in a return URL. They are then
 * read back and verified against the public key, as on the device, so each case ends as Paid,
 * NotPaid or BadSignature. Further tests round-trip arbitrary result and order text, list return
 * URLs that must give no result, and check what the headless bridge records or refuses when it
 * opens the client app.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "platform/crypto/Base64.h"
#include "platform/foundation/File.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Url.h"
#include "platform/kits/HeadlessAlipayBridge.h"

namespace {

// The key folder is found from the source directory that the build defines.
const std::filesystem::path kKeys = std::filesystem::path(DIZUVODOVA_SOURCE_DIR) / "tools/sandbox/keys";

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

std::string readFile(const std::filesystem::path& path) {
    return ns::File::read(path).value_or("");
}

// Yields a null key when the file cannot be opened or holds no readable private key; the test
// asserts on this before signing.
Key privateKey(const std::filesystem::path& pem) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_file(pem.c_str(), "r"), &BIO_free);
    return Key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr,
               &EVP_PKEY_free);
}

// RSA-SHA1 (PKCS#1 v1.5) over the text, as the provider signs its results; Base64.
std::string sign(const std::string& text, EVP_PKEY* key) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // The first EVP_DigestSign call, with no buffer, only reports the largest possible signature
    // size. The second writes the signature and sets length to the bytes actually written, which
    // is why the string is resized afterwards.
    std::size_t length = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    // EXPECT, not ASSERT, because ASSERT cannot be used in a function that returns a value; a
    // failure is recorded and a signature is still returned.
    EXPECT_EQ(EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, key), 1);
    EXPECT_EQ(EVP_DigestSign(context.get(), nullptr, &length, data, text.size()), 1);
    std::string signature(length, '\0');
    EXPECT_EQ(EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()),
                             &length, data, text.size()),
              1);
    signature.resize(length);
    return crypto::base64Encode(signature);
}

// The public key as the build settings hold it: Base64 with a blank after every 76 characters.
std::string base64WithBlanks(const std::string& pem) {
    std::string body;
    std::istringstream lines(pem);
    for (std::string line; std::getline(lines, line);) {
        // Drops the armor lines that start with five dashes and joins the Base64 body into one
        // line.
        if (!line.starts_with("-----")) body += line;
    }
    // Steps by 77 because each inserted blank shifts the rest of the text by one. A 200-character
    // body gets blanks at 76 and 153, leaving runs of 76 characters between them.
    for (std::size_t at = 76; at < body.size(); at += 77) body.insert(at, " ");
    return body;
}

enum class Check { Paid, NotPaid, BadSignature };

// How the payment library judges a return URL on the device, by the bridge alone.
Check localCheck(const std::string& url, const std::string& publicKey) {
    const auto result = kits::AlipayBridge::resultFromUrl(url);
    // Only status 9000 leads to a signature check. Any other status, or an unreadable URL, is
    // NotPaid even when the text was tampered with, as the last case shows.
    if (!result || result->statusCode != 9000) return Check::NotPaid;
    return kits::AlipayBridge::verify(result->resultText, result->signature, publicKey)
               ? Check::Paid
               : Check::BadSignature;
}

std::string returnUrl(int status, const std::string& text, const std::string& signature) {
    return kits::AlipayBridge::returnUrl("dizuvodova", {status, text, signature});
}

std::string withQuery(const std::string& scheme, const std::string& host, const std::string& json) {
    // Percent-escapes the whole JSON text into the query, bypassing returnUrl so that a test can
    // shape the JSON freely.
    return scheme + "://" + host + "/?" + ns::Url::percentEscape(json);
}

const std::string kResult =
    R"(partner="2088101568358171"&out_trade_no="zq202401021530ab12"&subject="600金币"&total_fee="6.00"&success="true")";

TEST(AlipayBridgeTest, ReturnUrlsAreJudgedByHostStatusAndSignature) {
    const auto devKey = privateKey(kKeys / "alipay-dev-private.pem");
    ASSERT_NE(devKey, nullptr);
    // A freshly generated key whose signatures are well formed but cannot match the sandbox public
    // key.
    const Key otherKey(EVP_RSA_gen(1024), &EVP_PKEY_free);
    const auto publicPem = readFile(kKeys / "alipay-dev-public.pem");
    const auto signature = sign(kResult, devKey.get());
    auto flipped = signature;
    // Swaps one Base64 letter for another, so the signature keeps its length and alphabet but no
    // longer matches.
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    // Builds the return URL by hand, with ResultStatus as a JSON number and a chosen host; the
    // host must be exactly lowercase "safepay".
    const auto carried = [&](const char* host) {
        return withQuery("dizuvodova", host,
                         nlohmann::json{{"ResultStatus", 9000}, {"result", kResult}, {"signString", signature}}
                             .dump());
    };

    const struct {
        const char* name;
        std::string url;
        std::string key;
        Check expected;
    } cases[] = {
        {"good", returnUrl(9000, kResult, signature), publicPem, Check::Paid},
        {"good, key as Base64 with blanks", returnUrl(9000, kResult, signature),
         base64WithBlanks(publicPem), Check::Paid},
        {"good, status as a number", carried("safepay"), publicPem, Check::Paid},
        {"tampered result", returnUrl(9000, kResult + " ", signature), publicPem, Check::BadSignature},
        {"tampered signature", returnUrl(9000, kResult, flipped), publicPem, Check::BadSignature},
        {"signature not Base64", returnUrl(9000, kResult, "not*base64"), publicPem, Check::BadSignature},
        {"no signature", returnUrl(9000, kResult, ""), publicPem, Check::BadSignature},
        {"wrong key", returnUrl(9000, kResult, sign(kResult, otherKey.get())), publicPem,
         Check::BadSignature},
        {"host not safepay", carried("safepay2"), publicPem, Check::NotPaid},
        {"host in capitals", carried("SAFEPAY"), publicPem, Check::NotPaid},
        {"messaging app's return", "wxd1z0v0d0va0phone://sendresp/?errcode=0", publicPem, Check::NotPaid},
        {"status not 9000", returnUrl(6001, kResult, signature), publicPem, Check::NotPaid},
        {"status not 9000, tampered", returnUrl(4000, kResult + " ", signature), publicPem,
         Check::NotPaid},
    };
    ns::LogCapture log;
    for (const auto& c : cases) EXPECT_EQ(localCheck(c.url, c.key), c.expected) << c.name;
}

TEST(AlipayBridgeTest, ReturnUrlCarriesAnyResultTextUnchanged) {
    // Quotes, plus, hash, percent escapes, non-ASCII text, backslash and slash would each expose
    // any escaping lost on the way.
    const kits::AlipayResult sent{9000, R"(a=1&b="x+y#z%2B"&备注=支付成功 \ /?)", "QUJD+/=="};
    const auto url = kits::AlipayBridge::returnUrl("dizuvodova", sent);
    // %7B is the escaped opening brace, so status, text and signature travel as one JSON object in
    // the query.
    EXPECT_TRUE(url.starts_with("dizuvodova://safepay/?%7B"));
    const auto read = kits::AlipayBridge::resultFromUrl(url);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->statusCode, 9000);
    EXPECT_EQ(read->resultText, sent.resultText);
    EXPECT_EQ(read->signature, sent.signature);
}

TEST(AlipayBridgeTest, UnreadableReturnUrlsGiveNoResult) {
    // A readable URL needs a query that percent-decodes to valid UTF-8 JSON: an object whose
    // ResultStatus is a whole number or digits in a string. Truncated text, bad escapes, an array,
    // a missing, empty, boolean, fractional or overflowing status, and over-deep nesting all give
    // nothing.
    const std::string cases[] = {
        "dizuvodova://safepay/",
        "dizuvodova://safepay/?%7B%22ResultStatus",
        "dizuvodova://safepay/?%ZZ",
        "dizuvodova://safepay/?%FF%FE",
        withQuery("dizuvodova", "safepay", R"([9000])"),
        withQuery("dizuvodova", "safepay", R"({"result":"x","signString":"y"})"),
        withQuery("dizuvodova", "safepay", R"({"ResultStatus":"90x0"})"),
        withQuery("dizuvodova", "safepay", R"({"ResultStatus":""})"),
        withQuery("dizuvodova", "safepay", R"({"ResultStatus":true})"),
        withQuery("dizuvodova", "safepay", R"({"ResultStatus":9000.5})"),
        withQuery("dizuvodova", "safepay", R"({"ResultStatus":18446744073709551615})"),
        // Nesting this deep would overflow the stack once the value is copied.
        withQuery("dizuvodova", "safepay",
                  R"({"ResultStatus":"9000","result":)" + std::string(20000, '[') +
                      std::string(20000, ']') + "}"),
        "not a url",
    };
    for (const auto& url : cases) {
        ns::LogCapture log;
        EXPECT_EQ(kits::AlipayBridge::resultFromUrl(url), std::nullopt) << url;
    }
}

TEST(AlipayBridgeTest, OpensTheClientAppWithTheOrderAsEscapedJson) {
    kits::HeadlessAlipayBridge bridge;
    EXPECT_TRUE(bridge.openClientApp(R"(partner="2088"&sign="a%2Bb")", "dizuvodova"));
    ASSERT_EQ(bridge.openedUrls().size(), 1u);
    // The order's quotes become \" inside the JSON, escaped as %5C%22, and its own %2B has its
    // percent escaped again to %252B. Braces and JSON quotes become %7B, %7D and %22, while
    // colons, commas, ampersands and equals signs stay as they are.
    EXPECT_EQ(bridge.openedUrls()[0],
              "safepay://alipayclient/?%7B%22dataString%22:%22partner=%5C%222088%5C%22&sign=%5C%22a%252Bb"
              "%5C%22%22,%22fromAppUrlScheme%22:%22dizuvodova%22,%22requestType%22:%22SafePay%22%7D");
}

TEST(AlipayBridgeTest, ClientAppReadsBackEveryOrderTextUnchanged) {
    const std::string order = R"(subject="600金币 #1"&sign="x%2By+z/="&body=\ ?&)";
    const auto url = kits::AlipayBridge::clientAppUrl(order, "dizuvodova");
    ASSERT_TRUE(url.has_value());
    const auto parsed = ns::Url::parse(*url);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->scheme(), "safepay");
    EXPECT_EQ(parsed->host(), "alipayclient");
    // Parsing without exceptions turns unreadable text into a discarded value, which then fails
    // the comparison instead of aborting the test.
    const auto request = nlohmann::json::parse(ns::Url::percentDecode(parsed->query()).value_or(""),
                                               nullptr, false);
    EXPECT_EQ(request, (nlohmann::json{{"dataString", order},
                                       {"fromAppUrlScheme", "dizuvodova"},
                                       {"requestType", "SafePay"}}));
}

TEST(AlipayBridgeTest, RefusesWhatCannotBeSentAndAnswersWhenTheAppIsMissing) {
    // Empty orders or schemes, and orders that are not well-formed UTF-8: an overlong encoding, a
    // surrogate and a cut-off sequence.
    const struct {
        const char* name;
        std::string order;
        std::string scheme;
    } refused[] = {
        {"empty order", "", "dizuvodova"},
        {"empty scheme", "partner=1", ""},
        {"overlong encoding", "subject=\xC0\xAF", "dizuvodova"},
        {"surrogate", "subject=\xED\xA0\x80", "dizuvodova"},
        {"cut sequence", "subject=\xE4\xB8", "dizuvodova"},
    };
    kits::HeadlessAlipayBridge bridge;
    for (const auto& c : refused) {
        ns::LogCapture log;
        EXPECT_FALSE(bridge.openClientApp(c.order, c.scheme)) << c.name;
        // Each refusal is logged with the word "refused" and records no URL.
        EXPECT_TRUE(log.contains("refused")) << c.name;
    }
    EXPECT_TRUE(bridge.openedUrls().empty());

    // With the client app reported missing, a valid order is answered with false and still nothing
    // is recorded.
    bridge.setClientAppInstalled(false);
    ns::LogCapture log;
    EXPECT_FALSE(bridge.openClientApp("partner=1", "dizuvodova"));
    EXPECT_TRUE(bridge.openedUrls().empty());
}

}  // namespace
