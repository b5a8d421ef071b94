/*
 * Checks WeChatClientStandIn on both sides of its exchange with the kit: readArguments turns a
 * command line into a Share or a Refusal, and responseUrl builds an answer URL that a
 * HeadlessWeChatKit registered for the same app id accepts. RecordingResponses keeps the error
 * code of each response the kit passes on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kits/HeadlessWeChatKit.h"
#include "tools/sandbox/WeChatClientStandIn.h"

namespace {

class RecordingResponses : public kits::WeChatResponseDelegate {
public:
    void onResp(const kits::WeChatResponse& response) override { codes.push_back(response.errorCode); }
    std::vector<int> codes;
};

TEST(WeChatClientStandInTest, ReadsWhatTheKitStartsItWithAndRefusesTheRest) {
    const auto read = WeChatClientStandIn::readArguments({"--app-id", "wx1a2b", "--scene", "1", "/tmp/p.png"});
    const auto* share = std::get_if<WeChatClientStandIn::Share>(&read);
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->appId, "wx1a2b");
    EXPECT_EQ(share->scene, 1);
    EXPECT_EQ(share->picture, "/tmp/p.png");
    EXPECT_EQ(WeChatClientStandIn::sceneName(share->scene), "朋友圈");

    // Refused: no arguments, no picture, flags out of order, scenes 3 and -1, and app ids with URL
    // characters, starting with a digit, or empty.
    const std::vector<std::vector<std::string>> refused = {
        {},
        {"--app-id", "wx1", "--scene", "1"},
        {"--scene", "1", "--app-id", "wx1", "/tmp/p.png"},
        {"--app-id", "wx1", "--scene", "3", "/tmp/p.png"},
        {"--app-id", "wx1", "--scene", "-1", "/tmp/p.png"},
        {"--app-id", "wx1://evil?", "--scene", "1", "/tmp/p.png"},
        {"--app-id", "1wx", "--scene", "1", "/tmp/p.png"},
        {"--app-id", "", "--scene", "1", "/tmp/p.png"},
    };
    for (const auto& arguments : refused) {
        // The failure message shows the second argument, or (none) for the empty list.
        EXPECT_TRUE(std::holds_alternative<WeChatClientStandIn::Refusal>(WeChatClientStandIn::readArguments(arguments)))
            << (arguments.empty() ? "(none)" : arguments[1]);
    }
}

TEST(WeChatClientStandInTest, ItsAnswerIsTheKitsOwnUrlWithSentOrCancelled) {
    kits::HeadlessWeChatKit kit;
    kit.registerApp("wx1a2b");
    auto responses = std::make_shared<RecordingResponses>();
    const WeChatClientStandIn::Share share{"wx1a2b", 1, "/tmp/p.png"};
    for (const bool sent : {true, false}) {
        EXPECT_TRUE(kit.handleOpenURL(WeChatClientStandIn::responseUrl(share, sent), responses));
    }
    // Sent becomes error code 0, cancelled -2.
    EXPECT_EQ(responses->codes, (std::vector<int>{0, -2}));
}

}  // namespace
