/*
 * Tests verifyRsaSha1 against a signature made with openssl. The key is given either as a PEM file
 * or as bare Base64 with blanks in it. A good signature must pass with no log lines, and every
 * rejected input must log exactly one line.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/RsaVerifier.h"
#include "platform/foundation/File.h"
#include "platform/foundation/Log.h"

namespace {

std::string readSourceFile(const std::string& relative) {
    // DIZUVODOVA_SOURCE_DIR is supplied by the build. A file that cannot be read becomes "", which
    // makes the assertions below fail rather than crash.
    return ns::File::read(std::string(DIZUVODOVA_SOURCE_DIR) + "/" + relative).value_or("");
}

// The development key pair of the sandbox; the wrong key was made by
//   openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:1024 | openssl pkey -pubout
const std::string kPemKey = readSourceFile("tools/sandbox/keys/alipay-dev-public.pem");
const std::string kOtherPemKey = readSourceFile("tests/crypto/fixtures/other-public.pem");

// The same public key as 216 Base64 characters with a blank after the 76th and the 152nd:
//   grep -v -- ----- alipay-dev-public.pem | tr -d '\n' | sed -E 's/^(.{76})(.{76})/\1 \2 /'
const std::string kBlankSeparatedKey =
    "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQCqhWB3XkIkN5/Jke6HrDL01ZLpj3/f4gdyMobk "
    "L+E8RIjgAIycqo0GineRJc8Srf5h9N6+MTMxuP1X13V4nPsWPO+kaTyz+RWROnKoauNOPNuDH2KI "
    "+960G3eZXrWAqApNNsN1dr0YSH6Yp6SBeaPiHJdhCA7QZ2xCa9arphYdowIDAQAB";

// The exact text that was signed. The "changed text" case appends one blank to it.
const std::string kMessage = R"(resultStatus={9000};memo={};result={success="true"})";
// printf '<kMessage>' | openssl dgst -sha1 -sign alipay-dev-private.pem | base64 -w0
const std::string kSignature =
    "c7kVKv3Fc1b2HMo4RH2+bPA+90Gek2LxyHWlPT1R4i3QcC4yxH9wz3ykp7eYH1DkFA+1VysIBQV1B6tmJbLPHbq2"
    "s22bch3wbMtUSk6DGZGbMvrRbm9qH9fwZAF1uFZ2fPanZ8RJQsrI+qMrNf0WdyH/a942p9aue91B5mMigDY=";

TEST(RsaVerifier, AcceptsGoodSignatureWithEitherKeyForm) {
    ASSERT_NE(kPemKey.find("BEGIN PUBLIC KEY"), std::string::npos);
    // 216 Base64 characters plus the two blanks make 218.
    ASSERT_EQ(kBlankSeparatedKey.size(), 218u);
    // Iterates over pointers so the keys are not copied.
    for (const auto* key : {&kPemKey, &kBlankSeparatedKey}) {
        ns::LogCapture log;
        EXPECT_TRUE(crypto::verifyRsaSha1(kMessage, kSignature, *key));
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(RsaVerifier, RejectsWithOneLogLine) {
    std::string changedSignature = kSignature;
    // Changing 'c' to 'd' keeps the signature valid Base64 but alters its bytes.
    changedSignature[0] = 'd';
    std::string brokenPem = kPemKey;
    // '*' is outside the Base64 alphabet, so the PEM body no longer decodes.
    brokenPem[40] = '*';
    struct Case {
        const char* name;
        std::string message;
        std::string signature;
        std::string key;
    };
    // Each case changes one input from the good triple: the text, the signature, the key, or their
    // encodings and lengths.
    const Case cases[] = {
        {"changed text", kMessage + " ", kSignature, kPemKey},
        {"changed signature", kMessage, changedSignature, kPemKey},
        {"wrong key", kMessage, kSignature, kOtherPemKey},
        {"truncated signature", kMessage, kSignature.substr(0, 168), kPemKey},
        {"signature not Base64", kMessage, "c7kV*v3F" + kSignature.substr(8), kPemKey},
        {"empty signature", kMessage, "", kPemKey},
        {"key not Base64", kMessage, kSignature, "MIGf!" + kBlankSeparatedKey.substr(5)},
        {"key cut short", kMessage, kSignature, kBlankSeparatedKey.substr(0, 152)},
        {"key Base64 of no key", kMessage, kSignature, "AAAA"},
        {"broken PEM", kMessage, kSignature, brokenPem},
        {"empty key", kMessage, kSignature, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ns::LogCapture log;
        EXPECT_FALSE(crypto::verifyRsaSha1(c.message, c.signature, c.key));
        // Exactly one line is required, so a rejection is neither silent nor logged several times.
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

}  // namespace
