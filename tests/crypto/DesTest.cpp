#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Digest.h"
#include "platform/foundation/Log.h"
#include "tests/crypto/HexText.h"

namespace {

using crypto_testing::fromHex;

const std::string kClassicKey = fromHex("0123456789ABCDEF");
const std::string kClassicIv = fromHex("1234567890ABCDEF");
const std::string kClassicPlain = "Now is the time for all ";
const std::string kKey = "12345678";
const std::string kIv = fromHex("0102030405060708");

TEST(Des, CbcMatchesClassicVectorAndDecryptsBack) {
    // printf 'Now is the time for all ' | openssl enc -des-cbc -K 0123456789ABCDEF
    //   -iv 1234567890ABCDEF -provider legacy -provider default | xxd -p -c 64
    // (the first three blocks are the published DES-CBC example; the fourth is padding)
    const auto expected =
        fromHex("e5c7cdde872bf27c43e934008c389c0f683788499a7c05f662c16a27e4fcf277");
    const auto cipher = crypto::desCbcEncrypt(kClassicPlain, kClassicKey, kClassicIv);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(*cipher, expected);
    EXPECT_EQ(crypto::desCbcDecrypt(*cipher, kClassicKey, kClassicIv), kClassicPlain);
}

TEST(Des, EmptyTextIsOneBlockOfPadding) {
    // printf '' | openssl enc -des-cbc -K 3132333435363738 -iv 0102030405060708
    //   -provider legacy -provider default | base64
    const auto cipher = crypto::desCbcEncrypt("", kKey, kIv);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), 8u);
    EXPECT_EQ(crypto::base64Encode(*cipher), "b6RZDpUyxSI=");
    EXPECT_EQ(crypto::desCbcDecrypt(*cipher, kKey, kIv), "");
}

TEST(Des, LongTextsPadToTheNextBlock) {
    struct Case {
        std::size_t length;
        std::size_t cipherBytes;
        const char* cipherMd5;
    };
    // head -c <length> /dev/zero | tr '\0' a | openssl enc -des-cbc -K 3132333435363738
    //   -iv 0102030405060708 -provider legacy -provider default | openssl md5
    const Case cases[] = {
        {1016, 1024, "4B1249D972C30384DF8A1107774D8A97"},
        {1023, 1024, "907FD67C8C1A2FBC013ABE725300FD49"},
        {1024, 1032, "71F6798B750571DD893BECE58EE17868"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string plain(c.length, 'a');
        const auto cipher = crypto::desCbcEncrypt(plain, kKey, kIv);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(cipher->size(), c.cipherBytes);
        EXPECT_EQ(crypto::md5Hex(*cipher), c.cipherMd5);
        EXPECT_EQ(crypto::desCbcDecrypt(*cipher, kKey, kIv), plain);
    }
}

TEST(Des, UsesOnlyTheFirstEightBytesOfKeyAndIv) {
    const auto expected = crypto::desCbcEncrypt(kClassicPlain, kKey, kIv);
    const auto longer = crypto::desCbcEncrypt(kClassicPlain, kKey + "tail", kIv + "tail");
    ASSERT_TRUE(expected);
    EXPECT_EQ(longer, expected);
}

TEST(Des, EcbDecryptsClassicVector) {
    // printf 'Now is the time for all ' | openssl enc -des-ecb -K 0123456789ABCDEF
    //   -provider legacy -provider default | xxd -p -c 64
    const auto cipher = fromHex("3fa40e8a984d48156a271787ab8883f9893d51ec4b563b53086f9a1d74c94d4e");
    EXPECT_EQ(crypto::desEcbDecrypt(cipher, kClassicKey), kClassicPlain);
    EXPECT_EQ(crypto::desEcbDecrypt(cipher, kClassicKey + "tail"), kClassicPlain);
}

TEST(Des, RefusesBadInputWithOneLineThatHidesTheKey) {
    const std::string shortKey = "s3cr3t!";
    // printf ABCDEFGH | openssl enc -des-ecb -K 0123456789ABCDEF -nopad
    //   -provider legacy -provider default | xxd -p   (decrypts to a block with no valid padding)
    const auto ecbNoPadding = fromHex("8df6a7a3feae6d34");
    // the same with -des-cbc -iv 1234567890ABCDEF
    const auto cbcNoPadding = fromHex("c9aa1fbb98e9d8d9");
    struct Case {
        const char* name;
        std::optional<std::string> (*run)(const std::string& key, const std::string& cipher);
        std::string key;
        std::string input;
    };
    const auto encrypt = [](const std::string& key, const std::string& input) {
        return crypto::desCbcEncrypt(input, key, kIv);
    };
    const auto encryptShortIv = [](const std::string& key, const std::string& input) {
        return crypto::desCbcEncrypt(input, key, "1234567");
    };
    const auto decrypt = [](const std::string& key, const std::string& input) {
        return crypto::desCbcDecrypt(input, key, kClassicIv);
    };
    const auto decryptEcb = [](const std::string& key, const std::string& input) {
        return crypto::desEcbDecrypt(input, key);
    };
    const Case cases[] = {
        {"encrypt, key of 7 bytes", encrypt, shortKey, "plain"},
        {"encrypt, empty key", encrypt, "", "plain"},
        {"encrypt, iv of 7 bytes", encryptShortIv, kKey, "plain"},
        {"cbc decrypt, key of 7 bytes", decrypt, shortKey, cbcNoPadding},
        {"ecb decrypt, key of 7 bytes", decryptEcb, shortKey, ecbNoPadding},
        {"cbc decrypt, empty cipher", decrypt, kClassicKey, ""},
        {"cbc decrypt, not whole blocks", decrypt, kClassicKey, cbcNoPadding.substr(0, 7)},
        {"cbc decrypt, bad padding", decrypt, kClassicKey, cbcNoPadding},
        {"ecb decrypt, bad padding", decryptEcb, kClassicKey, ecbNoPadding},
        {"ecb decrypt, not whole blocks", decryptEcb, kClassicKey, ecbNoPadding + "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ns::LogCapture log;
        EXPECT_EQ(c.run(c.key, c.input), std::nullopt);
        ASSERT_EQ(log.lines().size(), 1u);
        if (!c.key.empty()) {
            EXPECT_FALSE(log.contains(c.key));
        }
    }
}

}  // namespace
