/*
 * Tests md5Hex, which gives uppercase hex text, and sha1, which gives raw bytes compared against
 * the openssl hex converted with fromHex.
 */
#include <gtest/gtest.h>

#include "platform/crypto/Digest.h"
#include "tests/crypto/HexText.h"

namespace {

using crypto_testing::fromHex;

struct DigestVector {
    const char* text;
    const char* md5;   // printf '<text>' | openssl md5
    const char* sha1;  // printf '<text>' | openssl sha1
};

TEST(Digest, MatchesOpensslVectors) {
    const DigestVector vectors[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        // printf '一元' | openssl md5 (UTF-8 bytes)
        {"一元", "9466C59D7481F381DE6C8AEEFB25BEE0", nullptr},
    };
    for (const auto& vector : vectors) {
        SCOPED_TRACE(vector.text);
        EXPECT_EQ(crypto::md5Hex(vector.text), vector.md5);
        if (vector.sha1) {
            EXPECT_EQ(crypto::sha1(vector.text), fromHex(vector.sha1));
        }
    }
}

// The explicit length keeps the NUL byte. The digest must cover all three bytes, not stop at the
// terminator.
TEST(Digest, HashesEmbeddedNulBytes) {
    // printf 'a\0b' | openssl md5
    EXPECT_EQ(crypto::md5Hex(std::string("a\0b", 3)), "70350F6027BCE3713F6B76473084309B");
}

}  // namespace
