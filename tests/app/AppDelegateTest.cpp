#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <vector>

#include "libs/ZEpay/ZE_PaySDK.h"
#include "platform/foundation/File.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Uuid.h"
#include "platform/net/URLCache.h"
#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "tests/app/ShellTest.h"

namespace {

using Scripts = std::vector<std::string>;

TEST_F(ShellTest, LaunchesAreCountedAcrossProcesses) {
    launch();
    // everLaunched answers firstLaunch(1) on the very first launch and firstLaunch(0) afterwards;
    // NthLaunch counts launches and reaches 2 here.
    navigate("dizuvodova://everLaunched");
    EXPECT_EQ(scripts(), Scripts{"firstLaunch(1);"});

    restartProcess();
    launch();
    navigate("dizuvodova://everLaunched");
    EXPECT_EQ(scripts(), Scripts{"firstLaunch(0);"});
    EXPECT_EQ(ns::UserDefaults::standard().integerForKey("NthLaunch"), 2);
}

// A stored count at or past the largest integer (a real reads as the largest) is no first
// launch, and counting on from it must not overflow.
TEST_F(ShellTest, ALaunchCountStoredOutOfRangeStaysAtTheLargest) {
    // 1e300 is a real that reads back as INT64_MAX. Each round restarts before launching so the
    // stored value is read fresh, and restarts again at the end so the next round starts from a
    // new process.
    for (const auto& stored : {nlohmann::json(INT64_MAX), nlohmann::json(1e300)}) {
        SCOPED_TRACE(stored.dump());
        ASSERT_TRUE(ns::UserDefaults::standard().setObject(stored, "NthLaunch"));
        restartProcess();
        launch();
        navigate("dizuvodova://everLaunched");
        EXPECT_EQ(scripts(), Scripts{"firstLaunch(0);"});
        // Counting on from the largest value stays at INT64_MAX rather than wrapping.
        EXPECT_EQ(ns::UserDefaults::standard().integerForKey("NthLaunch"), INT64_MAX);
        restartProcess();
    }
}

// Defaults that hold as many values as a list may leave no room for the launch count: each
// launch counts itself for its own run only, and every launch finds the defaults as they were.
TEST_F(ShellTest, DefaultsAtTheLimitsOutlastLaunchesThatCannotAddTheLaunchCount) {
    const std::string kGuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    // The root, the GUID, the filler and its members: as many values as a list may hold.
    const nlohmann::json filler(std::vector<bool>(ns::PropertyList::kMaxValues - 3, true));
    auto& defaults = ns::UserDefaults::standard();
    ASSERT_TRUE(defaults.setString(kGuid, "GUID"));
    ASSERT_TRUE(defaults.setObject(filler, "filler"));
    const auto file = defaults.file();
    // The written bytes are kept so each launch can be checked not to have rewritten the file.
    const auto written = ns::File::read(file);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("launch " + std::to_string(run));
        restartProcess();
        launch();
        navigate("dizuvodova://everLaunched");
        // The count cannot be stored, so each launch sees itself as the first and counts only to 1
        // for its own run, while GUID and filler read back unchanged.
        EXPECT_EQ(scripts(), Scripts{"firstLaunch(1);"});
        EXPECT_EQ(ns::UserDefaults::standard().integerForKey("NthLaunch"), 1);
        EXPECT_EQ(ns::UserDefaults::standard().stringForKey("GUID"), kGuid);
        EXPECT_TRUE(ns::UserDefaults::standard().objectForKey("filler") == filler);
        EXPECT_TRUE(ns::File::read(file) == written);
    }
}

TEST_F(ShellTest, InstallationGuidIsCreatedOnceAndKeptAcrossProcesses) {
    {
        // Until the block ends, every new UUID is made from bytes starting with 0x11, which makes
        // the created GUID predictable.
        ns::Uuid::ScopedSource first([] { return ns::Uuid::Bytes{0x11}; });
        launch();
        navigate("dizuvodova://login");
        // Two logins give one SetToken: the first login of the process passes nothing, and the
        // second passes the GUID.
        navigate("dizuvodova://login");
    }
    const std::string setToken = R"(SetToken("11000000-0000-4000-8000-000000000000");)";
    EXPECT_EQ(scripts(), Scripts{setToken});

    restartProcess();
    // The second process supplies different bytes, but its second login still passes the first
    // process's GUID, so the GUID was stored and not created again.
    ns::Uuid::ScopedSource second([] { return ns::Uuid::Bytes{0x22}; });
    launch();
    navigate("dizuvodova://login");
    EXPECT_TRUE(scripts().empty());  // the first login of every process passes nothing
    navigate("dizuvodova://login");
    EXPECT_EQ(scripts(), Scripts{setToken});
}

TEST_F(ShellTest, LaunchPutsTheGameInsideTheNavigationRootOfAVisibleWindow) {
    launch();
    auto window = delegate->window();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_FALSE(window->isHidden());
    EXPECT_EQ(window->frame(), ui::Screen::main().bounds());
    ASSERT_TRUE(root());
    EXPECT_TRUE(root()->isNavigationBarHidden());
    EXPECT_TRUE(root()->shouldAutorotate());
    EXPECT_EQ(root()->topViewController(), game());
    // The game loads its www-old index.html exactly once at launch.
    EXPECT_EQ(game()->wwwFolderName(), "www-old");
    ASSERT_EQ(page().loadedUrls().size(), 1u);
    EXPECT_TRUE(page().loadedUrls()[0].ends_with("/resources/www-old/index.html"));

    auto cache = net::URLCache::sharedURLCache();
    ASSERT_TRUE(cache);
    // The cache holds 8 MiB in memory (8 × 1024 × 1024) and 32 MiB on disk, under
    // Library/Caches/nsurlcache.
    EXPECT_EQ(cache->memoryCapacity(), 8388608u);
    EXPECT_EQ(cache->diskCapacity(), 33554432u);
    EXPECT_EQ(cache->diskPath(), ns::Sandbox::shared().library() / "Caches/nsurlcache");
}

TEST_F(ShellTest, GameViewHoldsTheSpinnerAndThenTheHiddenPaymentCentre) {
    launch();
    auto spinner = game()->activity();
    ASSERT_TRUE(spinner);
    // A 320 x 480 screen: the spinner is placed for landscape.
    EXPECT_EQ(spinner->frame(), ui::Rect(210, 120, 60, 60));
    EXPECT_EQ(spinner->backgroundColor(), ui::Color::white(0, 0.7));
    EXPECT_EQ(spinner->cornerRadius(), 5);
    EXPECT_EQ(spinner->style(), ui::ActivityIndicatorViewStyle::WhiteLarge);
    EXPECT_TRUE(spinner->isAnimating());  // until the version check answers

    auto facade = ZE_PaySDK::instance();
    // The payment facade is added to the game view hidden, with a 460 × 320 frame.
    EXPECT_TRUE(facade->isHidden());
    EXPECT_EQ(facade->frame(), ui::Rect(0, 0, 460, 320));
    const auto& subviews = game()->view()->subviews();
    ASSERT_GE(subviews.size(), 2u);
    // The spinner is second to last and the facade last, so the facade is drawn above the spinner.
    EXPECT_EQ(subviews[subviews.size() - 2], spinner);
    EXPECT_EQ(subviews.back(), facade);
}

TEST_F(ShellTest, RegistersTheMessagingIdentifierOfItsDeviceClass) {
    const struct {
        int deviceClass;
        const char* appId;
    } cases[] = {{0, "wxphonetest"}, {1, "wxpadtest"}, {2, ""}};
    for (const auto& c : cases) {
        // Each case restarts the process so a fresh launch reads the device class.
        restartProcess();
        ui::Device::current().setUserInterfaceIdiom(
            static_cast<ui::UserInterfaceIdiom>(c.deviceClass));
        launch();
        EXPECT_EQ(weChat->appId(), c.appId) << "device class " << c.deviceClass;
    }
}

TEST_F(ShellTest, StatusBarTurnsLightOnlyOnTabletsWithSystem7) {
    const struct {
        ui::UserInterfaceIdiom idiom;
        double foundationVersion;
        ui::StatusBarStyle style;
    } cases[] = {
        {ui::UserInterfaceIdiom::Pad, 1047.2, ui::StatusBarStyle::LightContent},
        {ui::UserInterfaceIdiom::Pad, 993.9, ui::StatusBarStyle::Default},
        {ui::UserInterfaceIdiom::Phone, 1047.2, ui::StatusBarStyle::Default},
    };
    // Only a tablet with the higher foundation version turns light; a tablet with the lower
    // version, or a phone with the higher one, keeps the default style.
    for (const auto& c : cases) {
        restartProcess();
        ui::Device::current().setUserInterfaceIdiom(c.idiom);
        ui::Device::current().setFoundationVersionNumber(c.foundationVersion);
        launch();
        EXPECT_EQ(ui::Application::shared().statusBarStyle(), c.style) << c.foundationVersion;
    }
}

TEST_F(ShellTest, TerminatingTwiceLeavesOneReminderThreeDaysAfterTheLast) {
    launch();
    auto& application = ui::Application::shared();
    application.setApplicationIconBadgeNumber(4);
    // Each terminate clears the badge; the second, an hour later, leaves one reminder instead of
    // adding another.
    application.terminate();
    clock->advance(3600);
    application.terminate();

    EXPECT_EQ(application.applicationIconBadgeNumber(), 0);
    ASSERT_EQ(application.scheduledLocalNotifications().size(), 1u);
    const auto& reminder = application.scheduledLocalNotifications()[0];
    // The fire date is three days after the second terminate: 3 × 86400 = 259200 seconds from the
    // clock's time then.
    EXPECT_EQ(reminder.fireDate, clock->secondsSince1970() + 259200);
    EXPECT_TRUE(reminder.timeZone && !reminder.timeZone->empty());
    EXPECT_EQ(reminder.alertBody, "三天没训练了～");
    EXPECT_TRUE(reminder.hasAction);
    EXPECT_EQ(reminder.alertAction, "开练");
    EXPECT_EQ(reminder.soundName, ui::LocalNotification::kDefaultSoundName);
    EXPECT_EQ(reminder.applicationIconBadgeNumber, 1);
}

TEST_F(ShellTest, MemoryWarningEmptiesTheUrlCache) {
    launch();
    const auto cached = net::URLCache::sharedURLCache()->diskPath() / "entry";
    std::ofstream(cached) << "cached page";
    // The warning deletes the cached entry but keeps the cache folder itself.
    ui::Application::shared().receiveMemoryWarning();
    EXPECT_FALSE(std::filesystem::exists(cached));
    EXPECT_TRUE(std::filesystem::exists(cached.parent_path()));
}

TEST_F(ShellTest, LocalNotificationGoesToTheContainerAsItsNotice) {
    launch();
    std::vector<std::string> bodies;
    auto observer = ns::NotificationCenter::defaultCenter().addObserver(
        web::ContainerViewController::kLocalNotification, nullptr, [&](const ns::Notification& n) {
            // The pointer form of any_cast yields null when the object holds anything other than a
            // LocalNotification, so such notices are skipped; a missing body is recorded as empty.
            if (const auto* received = std::any_cast<ui::LocalNotification>(&n.object)) {
                bodies.push_back(received->alertBody.value_or(""));
            }
        });
    // The received notification is posted under the container's notice name, with the notification
    // itself as the object.
    ui::Application::shared().receiveLocalNotification({.alertBody = "三天没训练了～"});
    EXPECT_EQ(bodies, std::vector<std::string>{"三天没训练了～"});
}

}  // namespace

namespace {

TEST_F(ShellTest, UnloadedViewsGiveUpWhatTheyTookAndTakeItAgainWhenLoaded) {
    // The controllers are built without launch, so the test decides when views load and unload.
    auto game = std::make_shared<MainViewController>(settings);
    game->setWwwFolderName("www-old");
    auto root = std::make_shared<RootViewController>(game);
    auto facade = ZE_PaySDK::instance();
    auto& center = ns::NotificationCenter::defaultCenter();
    // Counted before loading, so the checks below isolate the one observer the root's view adds.
    const auto observers = center.observerCount("ZE_NOTIFICATION");

    // Loading the root view also loads the game's view: the spinner is created, the root becomes
    // the facade's delegate, and one ZE_NOTIFICATION observer is added.
    root->view();
    const auto firstSpinner = game->activity();
    ASSERT_TRUE(firstSpinner);
    EXPECT_EQ(facade->ze_delegate(), root);
    EXPECT_EQ(center.observerCount("ZE_NOTIFICATION"), observers + 1);

    // After both unloads, the spinner is gone, the facade is detached with no delegate, and the
    // observer is removed.
    game->unloadView();
    root->unloadView();
    EXPECT_FALSE(game->activity());
    EXPECT_FALSE(facade->superview());
    EXPECT_FALSE(facade->ze_delegate());
    EXPECT_EQ(center.observerCount("ZE_NOTIFICATION"), observers);

    // Loading again makes a new, animating spinner and puts the facade back in the game view, with
    // the root as its delegate again.
    root->view();
    ASSERT_TRUE(game->activity());
    EXPECT_NE(game->activity(), firstSpinner);
    EXPECT_TRUE(game->activity()->isAnimating());
    EXPECT_EQ(facade->superview(), game->view());
    EXPECT_EQ(facade->ze_delegate(), root);
}

}  // namespace
