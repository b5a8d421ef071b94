#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/crypto/Base64.h"

namespace {

TEST(Base64, EncodesAndDecodesOpensslVectors) {
    struct Case {
        std::string bytes;
        const char* text;  // printf '<bytes>' | openssl base64 -A
    };
    const Case cases[] = {
        {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {std::string("\x00\xff\xfe", 3), "AP/+"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(crypto::base64Encode(c.bytes), c.text);
        EXPECT_EQ(crypto::base64Decode(c.text), c.bytes);
    }
}

TEST(Base64, LongInputStaysOnOneLineAndRoundTrips) {
    // Longer than one internal slice, with every byte value.
    std::string bytes(3 * 16 * 1024 + 7, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 256);
    const auto text = crypto::base64Encode(bytes);
    EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(text.find('='), text.size() - 2);
    EXPECT_EQ(crypto::base64Decode(text), bytes);
}

TEST(Base64, DecodeSkipsBlanksAndLineBreaks) {
    const std::pair<const char*, const char*> cases[] = {
        {"Zm9v YmFy", "foobar"},
        {"Zm9v\nYmFy\n", "foobar"},
        {" Zm9v\r\nYm\tFy ", "foobar"},
        {"Zm9vYg =\n=", "foob"},
        {" \n ", ""},
    };
    for (const auto& [text, bytes] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(crypto::base64Decode(text), bytes);
    }
}

TEST(Base64, DecodeRefusesBadCharactersPaddingAndLength) {
    for (const char* text : {
             "Zm9",       // not whole groups
             "Zm9vYg=",   // padding short of a group
             "Zm9v!mFy",  // outside the alphabet
             "Zm9v-_Fy",  // URL-safe alphabet
             "Zm=vYmFy",  // padding inside
             "Zg==Zm9v",  // data after padding
             "Z===",      // three padding characters
             "====",
         }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(crypto::base64Decode(text), std::nullopt);
    }
    // NUL is not a blank.
    EXPECT_EQ(crypto::base64Decode(std::string("Zm9v\0YmFy", 9)), std::nullopt);
}

}  // namespace
