#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/ZEpay/ZE_PaySDK.h"
#include "libs/ZEuser/ZeUserSDK.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Uuid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "tests/app/ShellTest.h"

namespace {

using Scripts = std::vector<std::string>;
using Alerts = std::vector<ShownAlert>;

const ShownAlert kForcedUpdate{"重要更新", "更新之后才能开始游戏。", {"App Store"}};

struct CommandCase {
    const char* name;
    const char* url;
    bool loads;  // whether the navigation may load
    Scripts scripts;
    Alerts alerts;
    const char* logged = nullptr;  // a fragment of one logged line
};

class CommandTable : public ShellTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandTable, EvaluatesItsScriptsAndShowsItsAlerts) {
    const auto& row = GetParam();
    launch();
    // Scripts run during launch are cleared, so only this command's scripts are compared.
    page().clearScripts();
    ns::LogCapture log;
    EXPECT_EQ(navigate(row.url), row.loads);
    EXPECT_EQ(scripts(), row.scripts);
    EXPECT_EQ(shownAlerts(), row.alerts);
    if (row.logged) {
        EXPECT_TRUE(log.contains(row.logged)) << "missing log line: " << row.logged;
    }
}

// An update to the installed version or to 1.0.3 shows nothing, while 1.0.4, a version without a
// dot and one with non-digits show the forced alert. Command names are matched case-sensitively. A
// scheme in capitals or any other scheme is passed to the container, which refuses it. Missing
// arguments and unreadable percent escapes are only logged.
INSTANTIATE_TEST_SUITE_P(
    PageCommands, CommandTable,
    ::testing::Values(
        CommandCase{"FirstLaunch", "dizuvodova://everLaunched", false, {"firstLaunch(1);"}, {}},
        CommandCase{"Language", "dizuvodova://set.lang", false, {"setLanguage(1);"}, {}},
        CommandCase{"UpdateToInstalledVersion", "dizuvodova://update/1.0.1", false, {}, {}},
        CommandCase{"UpdateWithOddLastPart", "dizuvodova://update/1.0.3", false, {}, {}},
        CommandCase{"UpdateWithEvenLastPart", "dizuvodova://update/1.0.4", false, {}, {kForcedUpdate}},
        CommandCase{"UpdateWithoutDot", "dizuvodova://update/2", false, {}, {kForcedUpdate}},
        CommandCase{"UpdateWithoutDigits", "dizuvodova://update/1.0.beta", false, {}, {kForcedUpdate}},
        CommandCase{"UpdateWithoutVersion", "dizuvodova://update", false, {}, {}, "argument 1 is missing"},
        CommandCase{"FirstLoginPassesNothing", "dizuvodova://login", false, {}, {}},
        CommandCase{"Logout", "dizuvodova://logout", false, {}, {}},
        CommandCase{"PaymentPrepared", "dizuvodova://iap.prepare", false, {"PrepareSuccess();"}, {}},
        CommandCase{"SoundStatusOnFirstLaunch", "dizuvodova://AudioPalyer/getSoundStatus", false,
                    {"newEnterGame(1,1);"}, {}, "newEnterGame(1,1);"},
        CommandCase{"SoundWithoutSubCommand", "dizuvodova://AudioPalyer", false, {}, {},
                    "argument 1 is missing"},
        CommandCase{"ActivityWithoutValue", "dizuvodova://activity", false, {}, {},
                    "argument 1 is missing"},
        CommandCase{"PurchaseWithoutAllArguments", "dizuvodova://iap.action/600/6/abc", false, {}, {},
                    "iap.action"},
        CommandCase{"UnknownCommand", "dizuvodova://nosuch/1", false, {}, {}, "unknown command nosuch"},
        CommandCase{"CommandNamesKeepTheirCase", "dizuvodova://EverLaunched", false, {}, {}},
        CommandCase{"UnreadableCommand", "dizuvodova://update/%zz", false, {}, {}, "cannot be read"},
        CommandCase{"SchemeInCapitalsIsTheContainers", "DIZUVODOVA://everLaunched", false, {}, {},
                    "container: refused"},
        CommandCase{"OtherSchemeIsTheContainers", "https://elsewhere.example.org/", false, {}, {},
                    "container: refused"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, CommandsAnswerInTheOrderThePageAsks) {
    // Every generated UUID starts with the byte 0xAB followed by zeros. Once the version and
    // variant bits are set, that gives the exact string checked below.
    ns::Uuid::ScopedSource uuids([] { return ns::Uuid::Bytes{0xAB}; });
    launch();
    for (const char* url :
         {"dizuvodova://everLaunched", "dizuvodova://login", "dizuvodova://set.lang",
          "dizuvodova://login", "dizuvodova://iap.prepare", "dizuvodova://login",
          "dizuvodova://AudioPalyer/getSoundStatus"}) {
        // Each command is handled without the navigation loading.
        EXPECT_FALSE(navigate(url)) << url;
    }
    // Login stores this GUID. Of the three logins, the first adds no script and each later one
    // sends SetToken with the same GUID.
    const auto guid = ns::UserDefaults::standard().stringForKey("GUID");
    ASSERT_TRUE(guid);
    EXPECT_EQ(*guid, "ab000000-0000-4000-8000-000000000000");
    const std::string setToken = "SetToken(\"" + *guid + "\");";
    EXPECT_EQ(scripts(), (Scripts{"firstLaunch(1);", "setLanguage(1);", setToken,
                                  "PrepareSuccess();", setToken, "newEnterGame(1,1);"}));
}

// Log lines name only the unknown command or sub-command, never its arguments. Where an argument
// is logged, CR and LF appear as escape text, so an encoded newline cannot start a line of its
// own.
TEST_F(ShellTest, UnknownNamesAreLoggedOnceWithoutArgumentsAndNoArgumentForgesALine) {
    launch();
    const struct {
        const char* url;
        std::vector<std::string> lines;
    } cases[] = {
        {"dizuvodova://nosuch/secret%0Aforged", {"page command: unknown command nosuch"}},
        {"dizuvodova://no%0Asuch/1", {"page command: unknown command no\\nsuch"}},
        {"dizuvodova://AudioPalyer/nosuch/secret%0Aforged", {"sound: unknown sub-command nosuch"}},
        {"dizuvodova://AudioPalyer/changeSoundStatus/x%0D%0Aforged",
         {"changeSoundStatus", "x\\r\\nforged", "clearSystemSound"}},
    };
    for (const auto& c : cases) {
        // A fresh capture for each URL, so lines logged for one case are not compared with the
        // next.
        ns::LogCapture log;
        EXPECT_FALSE(navigate(c.url));
        EXPECT_EQ(log.lines(), c.lines) << c.url;
    }
}

TEST_F(ShellTest, TheBundlePageStillLoadsThroughTheContainer) {
    launch();
    const auto start = "file://" + (std::filesystem::path(DIZUVODOVA_SOURCE_DIR) /
                                     "resources/www-old/index.html").string();
    // A file URL to the bundle's start page is still allowed to load.
    EXPECT_TRUE(navigate(start));
}

TEST_F(ShellTest, ActivityStartsForNonZeroValuesAndStopsOtherwise) {
    launch();
    const struct {
        const char* value;
        bool animating;
    } cases[] = {{"0", false}, {"1", true}, {"abc", false}, {"-2", true}, {"0x1", false}};
    auto spinner = game()->activity();
    ASSERT_TRUE(spinner);
    for (const auto& c : cases) {
        navigate(std::string("dizuvodova://activity/") + c.value);
        EXPECT_EQ(spinner->isAnimating(), c.animating) << c.value;
        EXPECT_EQ(spinner->isHidden(), !c.animating) << c.value;
    }
}

TEST_F(ShellTest, PurchaseShowsThePaymentCentreOnlyWithAllFourArguments) {
    launch();
    auto facade = ZE_PaySDK::instance();
    // Three arguments are not enough, so the payment centre stays hidden.
    navigate("dizuvodova://iap.action/600/6");
    EXPECT_TRUE(facade->isHidden());
    navigate("dizuvodova://iap.action/600/6/abc/12345");
    EXPECT_FALSE(facade->isHidden());
}

TEST_F(ShellTest, SignedInAccountsReachThePageAsQuotedLiterals) {
    launch();
    page().clearScripts();
    game()->userLogin("guid-1", "token-1");
    // Quotes, backslashes and newlines are escaped, so each argument reaches the page as a single
    // string literal.
    game()->quickGame("it's\\", "a\nb");
    EXPECT_EQ(scripts(),
              (Scripts{R"(zeLoginCall("guid-1","token-1","00112233445566778899aabbccddeeff",0);)",
                       R"(zeLoginCall("it\'s\\","a\nb","00112233445566778899aabbccddeeff",0);)"}));

    // On tablets the third argument changes to the tablet settings' value.
    ui::Device::current().setUserInterfaceIdiom(ui::UserInterfaceIdiom::Pad);
    page().clearScripts();
    game()->userLogin("guid-2", "token-2");
    EXPECT_EQ(scripts(),
              (Scripts{R"(zeLoginCall("guid-2","token-2","ffeeddccbbaa99887766554433221100",0);)"}));
}

TEST_F(ShellTest, LogoutCommandShowsTheSignInScreen) {
    launch();
    EXPECT_FALSE(signInViewShown());
    navigate("dizuvodova://logout");
    // Sign-in opens during the navigation itself.
    EXPECT_TRUE(signInViewShown());
}

TEST_F(ShellTest, LogoutReopensTheSignInViewOnlyAfterTheCallReturns) {
    launch();
    ASSERT_TRUE(ns::RunLoop::main().runUntil([] { return signInViewShown(); }, 10));
    ZeUserSDK::instance()->closeTest();
    // The facade's sign-in view reopens only on the next run loop turn, not while userLoginOut is
    // running.
    game()->userLoginOut("guid-1");
    EXPECT_FALSE(signInViewShown());
    ns::RunLoop::main().runOnce(0);
    EXPECT_TRUE(signInViewShown());
}

TEST_F(ShellTest, FinishedPageLoadTurnsTheWebViewBlackAndDeliversAKeptUrl) {
    launch();
    // A URL opened before the page has finished loading is kept and handed to the page as a
    // handleOpenURL call once loading finishes.
    ui::Application::shared().handleOpenURL("dizuvodova://other/?a=1");
    page().clearScripts();
    page().finishLoad();
    EXPECT_EQ(game()->webView()->backgroundColor(), ui::Color::black());
    EXPECT_EQ(scripts(), Scripts{R"(handleOpenURL("dizuvodova://other/?a=1");)"});
}

}  // namespace
