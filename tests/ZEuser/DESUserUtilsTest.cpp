/*
 * Tests the user helpers. getCodeStr maps each known result code to a fixed text and every other
 * code to an empty string. Password escaping keeps only unreserved ASCII. The channel id is read
 * from ZE_Channel.plist in the bundle's root. encryptUserUseDES gives a single-line base64
 * envelope of DES-CBC cipher text that the openssl command line decrypts, and on a cipher error it
 * returns nothing and logs without the plain text.
 */
#include "libs/ZEuser/DESUserUtils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/crypto/Base64.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "tests/support/OpensslCommand.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using testing_support::OpensslCommand;

TEST(DESUserUtilsTest, ResultCodesHaveTheirTextsAndEveryOtherCodeNone) {
    const std::map<int, std::string> table{
        {-1, "网络异常"},
        {0, "服务器错误！"},
        {1, "操作成功"},
        {2, "用户名已被注册，请换个试试！"},
        {3, "用户身份过期，请重新登录！"},
        {4, "密码错误，请重新输入！"},
        {5, "新密码同旧密码一样！"},
        {6, "账户不存在，请重新输入！"},
        {7, "游戏账号已被锁定，禁止登录！"},
        {8, "用户名只能由字母开头，数字字母下划线的组合"},
        {9, "请输入11位手机号！"},
        {10, "密码不能含有空格，且长度为5-20位"},
        {11, "请输入正确的验证码！"},
        {12, "该手机号码已经被绑定，换个手机号吧！"},
        {13, "该手机号码没有绑定过帐号"},
        {14, "请求错误"},
        {15, "手机短信发送失败"},
        {16, "该帐号被应用锁定，禁止登录"},
        {17, "您的操作太频繁"},
        {18, "验证码无效，请重新发送！"},
        {19, "密码修改超时！"},
        {20, "该手机找回帐号超过5次！"},
        {500, "服务器错误"},
        {501, "获取用户列表失败"},
    };
    for (const auto& [code, text] : table) EXPECT_EQ(DESUserUtils::getCodeStr(code), text) << code;
    // These probe just past each known range: 21 after 20, 499 and 502 around the 500s, and -2
    // below -1.
    for (int code : {21, 499, 502, -2, 100}) EXPECT_EQ(DESUserUtils::getCodeStr(code), "") << code;
}

// Only letters, digits and -._~ pass unchanged. Every other byte becomes % and two uppercase hex
// digits, so a space is %20 and not '+', and a three-byte UTF-8 character gives three escapes.
TEST(DESUserUtilsTest, PasswordEscapingLeavesOnlyUnreservedAsciiAsIs) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"a b%", "a%20b%25"},
        {"x&1", "x%261"},
        {"密", "%E5%AF%86"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"!*'();:@&=+$,/?%#[]", "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"},
        {"\"<>\\^`{|}\n", "%22%3C%3E%5C%5E%60%7B%7C%7D%0A"},
    };
    for (const auto& c : cases) EXPECT_EQ(DESUserUtils::encodeToPercentEscapeStringUser(c.text), c.expected) << c.text;
}

// The bundle root is pointed at a temporary folder. With no file the answer is an empty string; a
// channelId given as a string or an integer comes back as text; a list without the key, or a file
// that does not parse, gives nothing at all.
TEST(DESUserUtilsTest, ChannelComesFromTheBundlesChannelList) {
    testing_support::TemporaryFolder bundle;
    ns::Bundle::main().setRoot(bundle.path());
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    struct Case {
        std::optional<std::string> file;  // nothing: no file at all
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases{
        {std::nullopt, ""},
        {head + "<key>channelId</key><string>ch_042</string></dict></plist>", "ch_042"},
        {head + "<key>channelId</key><integer>42</integer></dict></plist>", "42"},
        {head + "<key>other</key><string>x</string></dict></plist>", std::nullopt},
        {"not a property list", std::nullopt},
    };
    for (const auto& c : cases) {
        // Removes the previous case's file, so each case sees only its own file or none.
        std::filesystem::remove(bundle.path() / "ZE_Channel.plist");
        if (c.file) std::ofstream(bundle.path() / "ZE_Channel.plist") << *c.file;
        EXPECT_EQ(DESUserUtils::getChannelUser(), c.expected) << c.file.value_or("no file");
    }
}

// Both are eight bytes, the DES key and block size.
constexpr const char* kKey = "k3Yz9Q!x";
constexpr const char* kIv = "Iv12345!";

// Covers the empty text, a long text and a text with UTF-8 bytes and escapes.
TEST(DESUserUtilsTest, EnvelopeDecryptsWithTheOpensslCommandLine) {
    const std::vector<std::string> plains{
        "",
        std::string(5000, 'p') + "&tail=1",
        "user_name=玩家一号&user_password=%E5%AF%86",
    };
    for (const auto& plain : plains) {
        auto envelope = DESUserUtils::encryptUserUseDES(plain, kKey, kIv);
        ASSERT_TRUE(envelope);
        // Even the 5007-byte text yields a base64 envelope with no line breaks.
        EXPECT_EQ(envelope->find('\n'), std::string::npos);
        auto cipher = crypto::base64Decode(*envelope);
        ASSERT_TRUE(cipher);
        // Padding always adds 1 to 8 bytes: 5007 bytes round down to 5000, plus 8 gives 5008, and
        // an empty text gives 8.
        EXPECT_EQ(cipher->size(), plain.size() / 8 * 8 + 8);
        EXPECT_EQ(OpensslCommand::desCbcDecrypt(*envelope, kKey, kIv), plain) << plain.size();
    }
}

TEST(DESUserUtilsTest, EmptyTextEncryptsToOneBlockOfPadding) {
    auto envelope = DESUserUtils::encryptUserUseDES("", kKey, kIv);
    ASSERT_TRUE(envelope);
    // One 8-byte block of padding base64-encodes to 12 characters; 8 is two full 3-byte groups
    // plus 2 bytes, hence a single trailing '='.
    EXPECT_EQ(envelope->size(), 12u);
    EXPECT_EQ(envelope->back(), '=');
}

TEST(DESUserUtilsTest, ACipherErrorLogsWithoutThePlainTextAndAnswersNothing) {
    ns::LogCapture log;
    // A five-byte key cannot be used by the cipher, so the call must fail.
    EXPECT_FALSE(DESUserUtils::encryptUserUseDES("user_password=secret", "short", kIv));
    EXPECT_TRUE(log.contains("DES加密失败"));
    // The log must hold the failure text but none of the plain text it was given.
    EXPECT_FALSE(log.contains("secret"));
}

}  // namespace
