/*
 * Checks the pay library's two signing helpers. getMD5Str joins the parameters as key=value pairs
 * in the byte order of their keys, with & between them and no escaping. getMD5 returns the
 * upper-case hex MD5 of the text up to its first zero byte.
 */
#include "libs/ZEpay/ZE_PaySDK.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ZE_PaySDKTest, SortedParameterStringKeepsValuesAsTheyAre) {
    const struct {
        ZE_PaySDK::Dictionary parameters;
        std::string text;
    } cases[] = {
        {{}, ""},
        {{{"b", "2"}, {"a", "1"}}, "a=1&b=2"},
        {{{"gamesvr", ""}}, "gamesvr="},
        {{{"B", "x"}, {"a", "y"}, {"_", "z"}}, "B=x&_=z&a=y"},  // byte order: capitals first
        {{{"subject", "600金币"}, {"note", "a=b&c d%20"}}, "note=a=b&c d%20&subject=600金币"},
    };
    for (const auto& c : cases) EXPECT_EQ(ZE_PaySDK::getMD5Str(c.parameters), c.text);
}

TEST(ZE_PaySDKTest, Md5TextIsUpperCaseHexOfTheBytesBeforeAnyZeroByte) {
    // printf '%s' '' | md5sum; printf '%s' 'abc' | md5sum; printf '%s' '金币' | md5sum
    const struct {
        std::string text;
        const char* digest;
    } cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {std::string("abc\0def", 7), "900150983CD24FB0D6963F7D28E17F72"},
        {"金币", "7402599BC6350C095FB3CA545D950480"},
    };
    // The third case shows that bytes after a zero byte are ignored, since its digest equals that
    // of abc.
    for (const auto& c : cases) EXPECT_EQ(ZE_PaySDK::getMD5(c.text), c.digest);
}

}  // namespace
