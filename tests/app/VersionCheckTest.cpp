/*
 * Tests the version check the app runs at launch. The app posts its bundle identifier to the
 * update server and reads a reply that holds an install address and a version separated by "],[".
 * The check ends either at the sign-in view or at an update alert. A LocalHttpServer gives each
 * case a scripted reply; without one the address stays at the fixture's closed port. Tables cover
 * the reply contents, malformed answers from the shared bad-answer list, and the alert's buttons.
 * Single tests cover the request itself, a request that cannot start, and the page's own update
 * command reusing the address from the check.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "libs/ZEuser/ZeUserSDK.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/Connection.h"
#include "platform/ui/Application.h"
#include "tests/app/ShellTest.h"
#include "tests/support/BadAnswers.h"
#include "tests/support/CaseName.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using testing_support::LocalHttpServer;
using testing_support::ScriptedReply;

constexpr const char* kPath = "/interface/appid2plist.php";
constexpr const char* kInstallAddress = "https://apps.example.com/dizuvodova.plist";

// The installed version is the bundle's "CFBundleVersion", 1.0.1.
class VersionCheck : public ShellTest {
protected:
    // Launches against the server's reply and waits for the check to end.
    void launchAgainst(std::optional<ScriptedReply> reply) {
        // Without a reply the update address stays at the fixture's closed port, so the connection
        // is refused.
        if (reply) {
            server.answer(kPath, *reply);
            settings.updateServerAddress = server.url(kPath);
        }
        launch();
        // Either outcome ends the wait, and the caller then checks which one it was.
        ASSERT_TRUE(ns::RunLoop::main().runUntil(
            [&] { return signInViewShown() || !shownAlerts().empty(); }, 10));
    }

    LocalHttpServer server;
    ns::LogCapture log;
};

struct CheckCase {
    const char* name;
    std::optional<ScriptedReply> reply;  // none: the port refuses the connection
    std::optional<ShownAlert> alert;     // none: the sign-in view opens
    // A fragment expected in one logged line, or null when the log is not checked.
    const char* logged = nullptr;
};

class VersionCheckTable : public VersionCheck, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(VersionCheckTable, EndsWithTheSignInViewOrTheUpdateAlert) {
    const auto& row = GetParam();
    launchAgainst(row.reply);
    EXPECT_EQ(signInViewShown(), !row.alert);
    EXPECT_EQ(shownAlerts(),
              row.alert ? std::vector<ShownAlert>{*row.alert} : std::vector<ShownAlert>{});
    if (row.logged) {
        EXPECT_TRUE(log.contains(row.logged)) << row.logged;
    }
    // In every outcome the spinner has stopped and the account facade's delegate is the game
    // controller.
    EXPECT_FALSE(game()->activity()->isAnimating());
    EXPECT_EQ(ZeUserSDK::instance()->zeUserSDKDelegate(), game());
}

std::string reply(const std::string& version) {
    // The reply body is the install address, then the separator, then the version. For example,
    // reply("1.0.3") gives the install address followed by ],[1.0.3.
    return std::string(kInstallAddress) + "],[" + version;
}

// The installed version opens sign-in. Another version shows an alert, with the play-first button
// for 1.0.3 and only the update button for 1.0.4 and 3. The trailing newline case shows the
// versions are compared as exact text. Anything after a second separator is dropped, and an HTTP
// 500 status still has its body read. A missing separator, an empty or non-UTF-8 body, or one past
// the connection's answer limit fails parsing and still opens sign-in. So does an empty version or
// an empty install address, each with its own log line.
INSTANTIATE_TEST_SUITE_P(
    Replies, VersionCheckTable,
    ::testing::Values(
        CheckCase{"SameVersion", ScriptedReply{.body = reply("1.0.1")}, std::nullopt, "连接成功"},
        CheckCase{"OptionalUpdate", ScriptedReply{.body = reply("1.0.3")},
                  ShownAlert{"服务器版本：", "1.0.3", {"先更新", "先游戏"}}},
        CheckCase{"ForcedUpdate", ScriptedReply{.body = reply("1.0.4")},
                  ShownAlert{"服务器版本：", "1.0.4", {"先更新"}}},
        CheckCase{"ForcedUpdateWithoutDot", ScriptedReply{.body = reply("3")},
                  ShownAlert{"服务器版本：", "3", {"先更新"}}},
        CheckCase{"TrailingLineEndIsKept", ScriptedReply{.body = reply("1.0.1\n")},
                  ShownAlert{"服务器版本：", "1.0.1\n", {"先更新", "先游戏"}}},
        CheckCase{"PartsAfterTheVersionAreIgnored", ScriptedReply{.body = reply("1.0.1],[x")},
                  std::nullopt},
        CheckCase{"HttpStatusIsNotRead", ScriptedReply{.status = 500, .body = reply("1.0.1")},
                  std::nullopt},
        CheckCase{"NoSeparator", ScriptedReply{.body = "1.0.2"}, std::nullopt, "数据解析发生异常:"},
        CheckCase{"EmptyReply", ScriptedReply{.body = ""}, std::nullopt, "数据解析发生异常:"},
        CheckCase{"NotUtf8", ScriptedReply{.body = "\xff\xfe],[1.0.2"}, std::nullopt,
                  "数据解析发生异常:"},
        CheckCase{"LargerThanAnyAnswer",
                  ScriptedReply{.body = reply("1.0.2") +
                                        std::string(net::Connection::kLargestAnswerBytes, ' ')},
                  std::nullopt, "数据解析发生异常:"},
        CheckCase{"EmptyVersion", ScriptedReply{.body = reply("")}, std::nullopt,
                  "服务器返回版本为空"},
        CheckCase{"NoInstallAddress", ScriptedReply{.body = "],[1.0.2"}, std::nullopt,
                  "服务器返回更新地址为空"},
        CheckCase{"ConnectionRefused", std::nullopt, std::nullopt, "连接成功"}),
    [](const auto& info) { return std::string(info.param.name); });

class VersionCheckBadReplies : public VersionCheck,
                               public ::testing::WithParamInterface<testing_support::BadAnswer> {};

// Every bad answer ends as a failed check that opens sign-in. The answers that end by timeout need
// the player clock moved past the SDK's timeout.
TEST_P(VersionCheckBadReplies, EndAsAFailedCheckThatOpensTheSignInView) {
    const auto& bad = GetParam();
    server.answer(kPath, bad.reply);
    settings.updateServerAddress = server.url(kPath);
    launch();
    if (bad.endsByTimeout) {
        // The test waits for the request to arrive before advancing the clock, so the timeout runs
        // against a request already in flight.
        ASSERT_TRUE(ns::RunLoop::main().runUntil([&] { return server.requestCount() == 1; }, 10));
        player.advance(ZE_UpdataSDK::kTimeOut);
    }
    ASSERT_TRUE(ns::RunLoop::main().runUntil(
        [&] { return signInViewShown() || !shownAlerts().empty(); }, 10));
    EXPECT_TRUE(signInViewShown());
    EXPECT_TRUE(shownAlerts().empty());
    EXPECT_FALSE(game()->activity()->isAnimating());
}

// A reply that would name another version, were it whole.
INSTANTIATE_TEST_SUITE_P(
    Replies, VersionCheckBadReplies,
    ::testing::ValuesIn(testing_support::badAnswersOfAnyServer(reply("1.0.4"))),
    [](const auto& info) { return testing_support::caseName(info.param.name); });

TEST_F(VersionCheck, PostsTheBundleIdentifier) {
    launchAgainst(ScriptedReply{.body = reply("1.0.1")});
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, kPath);
    // The body carries the bundle identifier as the appid form field.
    EXPECT_EQ(requests[0].body, "appid=com.dizuvodova.game");
}

TEST_F(VersionCheck, RequestThatCannotStartEndsAsAFailedCheck) {
    // The connection cannot use this scheme, so the request fails at once and is logged during
    // launch itself.
    settings.updateServerAddress = "ftp://127.0.0.1/interface/appid2plist.php";
    launch();
    EXPECT_TRUE(log.contains("连接失败"));
    EXPECT_FALSE(signInViewShown());  // not from inside the view's loading
    // The sign-in view opens only on a later run loop turn.
    ASSERT_TRUE(ns::RunLoop::main().runUntil([&] { return signInViewShown(); }, 10));
    EXPECT_FALSE(game()->activity()->isAnimating());
}

struct ButtonCase {
    const char* name;
    std::string installAddress;
    const char* button;
    std::vector<std::string> opened;
    bool signIn;
};

class UpdateAlertButtons : public VersionCheck, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(UpdateAlertButtons, UpdateOpensOnlyWebInstallAddressesAndPlayOpensSignIn) {
    const auto& row = GetParam();
    auto& application = ui::Application::shared();
    for (const char* scheme : {"https", "itms-services"}) {
        // Handlers for both schemes accept everything, so only the app's own filtering decides
        // which addresses get opened.
        application.registerUrlHandler(scheme, [](const std::string&) { return true; });
    }
    // Version 1.0.3 gives the two-button alert, so either button can be pressed.
    launchAgainst(ScriptedReply{.body = row.installAddress + "],[1.0.3"});
    EXPECT_TRUE(player.pressAlertButton(row.button));
    EXPECT_EQ(application.openedURLs(), row.opened);
    EXPECT_EQ(signInViewShown(), row.signIn);
    EXPECT_TRUE(shownAlerts().empty());
}

// The update button opens only an https install address and never opens sign-in. Other schemes and
// text that is not an address open nothing. Only the play-first button opens sign-in.
INSTANTIATE_TEST_SUITE_P(
    Buttons, UpdateAlertButtons,
    ::testing::Values(
        ButtonCase{"UpdateOpensTheAddress", kInstallAddress, "先更新", {kInstallAddress}, false},
        ButtonCase{"UpdateRefusesOtherSchemes",
                   "itms-services://?action=download-manifest&url=x",
                   "先更新",
                   {},
                   false},
        ButtonCase{"UpdateRefusesNonsense", "not an address", "先更新", {}, false},
        ButtonCase{"PlayFirstOpensSignIn", kInstallAddress, "先游戏", {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VersionCheck, PageUpdateAlertOpensTheAddressOfTheCheck) {
    auto& application = ui::Application::shared();
    application.registerUrlHandler("https", [](const std::string&) { return true; });
    // Version 1.0.4 gives the single-button alert, and pressing it opens the install address once.
    launchAgainst(ScriptedReply{.body = reply("1.0.4")});
    EXPECT_TRUE(player.pressAlertButton("先更新"));
    ASSERT_EQ(application.openedURLs().size(), 1u);

    // Like 1.0.4 in the page command table, this version makes the page show its forced-update
    // alert, whose button reuses the address kept from the check.
    navigate("dizuvodova://update/1.0.6");
    EXPECT_TRUE(player.pressAlertButton("App Store"));
    EXPECT_EQ(application.openedURLs(),
              (std::vector<std::string>{kInstallAddress, kInstallAddress}));
}

TEST_F(VersionCheck, PageUpdateAlertOpensNothingWithoutAnAddress) {
    auto& application = ui::Application::shared();
    application.registerUrlHandler("https", [](const std::string&) { return true; });
    // The reply names an address, but a check that finds the installed version leaves the page's
    // alert with nothing to open.
    launchAgainst(ScriptedReply{.body = reply("1.0.1")});
    // The sign-in view is closed first, so the last check shows that pressing the button does not
    // reopen it.
    ZeUserSDK::instance()->closeTest();
    navigate("dizuvodova://update/1.0.6");
    EXPECT_TRUE(player.pressAlertButton("App Store"));
    EXPECT_TRUE(application.openedURLs().empty());
    EXPECT_FALSE(signInViewShown());
}

}  // namespace
