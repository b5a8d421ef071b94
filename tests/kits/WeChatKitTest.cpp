/*
 * Tests the headless messaging kit. It checks which opened URLs the kit claims for its registered
 * identifier and how it turns their query into a response code for the delegate. It also checks
 * the registration rules and when the kit agrees to send an image. Setters on the kit decide
 * whether the app counts as installed and able to share, and the kit records what it sends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/kits/HeadlessWeChatKit.h"

namespace {

// Records the error code of each response, so a case can check both that one arrived and its
// value.
class RecordingDelegate : public kits::WeChatResponseDelegate {
public:
    void onResp(const kits::WeChatResponse& response) override { codes.push_back(response.errorCode); }
    std::vector<int> codes;
};

// Starts with the eight-byte PNG signature; the rest is filler.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "IHDR...";

TEST(WeChatKitTest, TakesOnlyUrlsOfItsOwnSchemeAndPassesOnTheirAnswers) {
    // The scheme must equal the registered identifier, ignoring case. The sendresp host reads
    // errcode from anywhere in the query, and a missing, non-numeric or out-of-int-range value
    // gives -1. Other hosts, or no host at all, are still claimed but answer nothing. A different
    // or longer scheme, or text with no scheme, is not claimed.
    const struct {
        const char* url;
        bool own;
        std::optional<int> answer;
    } cases[] = {
        {"wxd1z0v0d0va0phone://sendresp/?errcode=0", true, 0},
        {"WXD1Z0V0D0VA0PHONE://sendresp/?errcode=-2", true, -2},
        {"wxd1z0v0d0va0phone://sendresp/?lang=zh&errcode=-4", true, -4},
        {"wxd1z0v0d0va0phone://sendresp/", true, -1},
        {"wxd1z0v0d0va0phone://sendresp/?errcode=x1", true, -1},
        {"wxd1z0v0d0va0phone://sendresp/?errcode=99999999999", true, -1},
        {"wxd1z0v0d0va0phone://oauth?code=abc", true, std::nullopt},
        {"wxd1z0v0d0va0phone:", true, std::nullopt},
        {"wxd1z0v0d0va0pad://sendresp/?errcode=0", false, std::nullopt},
        {"wxd1z0v0d0va0phonex://sendresp/?errcode=0", false, std::nullopt},
        {"dizuvodova://safepay/?x", false, std::nullopt},
        {"sendresp://wxd1z0v0d0va0phone", false, std::nullopt},
        {"wxd1z0v0d0va0phone//sendresp", false, std::nullopt},
        {"", false, std::nullopt},
    };
    kits::HeadlessWeChatKit kit;
    ASSERT_TRUE(kit.registerApp("wxd1z0v0d0va0phone"));
    for (const auto& c : cases) {
        // A fresh delegate per case, so codes holds only that case's answer.
        auto delegate = std::make_shared<RecordingDelegate>();
        EXPECT_EQ(kit.handleOpenURL(c.url, delegate), c.own) << c.url;
        const auto expected = c.answer ? std::vector<int>{*c.answer} : std::vector<int>{};
        EXPECT_EQ(delegate->codes, expected) << c.url;
    }
}

TEST(WeChatKitTest, ItsOwnAnswerUrlReadsBackAndNeedsNoDelegate) {
    kits::HeadlessWeChatKit kit;
    kit.registerApp("wxd1z0v0d0va0pad");
    auto delegate = std::make_shared<RecordingDelegate>();
    EXPECT_TRUE(kit.handleOpenURL(kit.responseUrl(-3), delegate));
    EXPECT_EQ(delegate->codes, std::vector<int>{-3});
    // The URL is claimed even without a delegate to tell.
    EXPECT_TRUE(kit.handleOpenURL(kit.responseUrl(0), nullptr));
}

TEST(WeChatKitTest, WithoutARegisteredIdentifierNothingIsItsOwnAndAnEmptyOneIsRefused) {
    kits::HeadlessWeChatKit kit;
    // Before registration nothing is claimed, not even a URL with an empty scheme.
    EXPECT_FALSE(kit.handleOpenURL("://sendresp/?errcode=0", nullptr));
    ns::LogCapture log;
    EXPECT_FALSE(kit.registerApp(""));
    EXPECT_TRUE(log.contains("empty application identifier"));

    kit.registerApp("wxd1z0v0d0va0phone");
    // A later empty identifier is refused and the registered one is kept.
    EXPECT_FALSE(kit.registerApp(""));
    EXPECT_EQ(kit.appId(), "wxd1z0v0d0va0phone");
}

TEST(WeChatKitTest, SendsAnImageOnlyWhenTheAppCanShareIt) {
    // Sending needs a registered identifier, an installed app that supports sharing, and bytes
    // that start with the PNG signature; each refusal logs a line and sends nothing. A new kit per
    // case keeps sentMessages to that case.
    const struct {
        const char* name;
        bool registered;
        bool installed;
        bool supported;
        std::string bytes;
        bool sent;
    } cases[] = {
        {"ready", true, true, true, kPng, true},
        {"no identifier", false, true, true, kPng, false},
        {"app missing", true, false, true, kPng, false},
        {"no sharing interface", true, true, false, kPng, false},
        {"not a PNG", true, true, true, "GIF89a", false},
        {"no bytes", true, true, true, "", false},
    };
    for (const auto& c : cases) {
        kits::HeadlessWeChatKit kit;
        if (c.registered) kit.registerApp("wxd1z0v0d0va0phone");
        kit.setWeChatInstalled(c.installed);
        kit.setWeChatApiSupported(c.supported);
        ns::LogCapture log;
        EXPECT_EQ(kit.sendImageMessage(c.bytes, kits::WeChatScene::Timeline), c.sent) << c.name;
        ASSERT_EQ(kit.sentMessages().size(), c.sent ? 1u : 0u) << c.name;
        if (c.sent) {
            EXPECT_EQ(kit.sentMessages()[0].pngBytes, kPng);
            EXPECT_EQ(kit.sentMessages()[0].scene, kits::WeChatScene::Timeline);
        } else {
            EXPECT_FALSE(log.lines().empty()) << c.name;
        }
    }
}

}  // namespace
