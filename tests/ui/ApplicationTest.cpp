/*
 * Tests the application singleton and view controllers through recorders. RecordingAppDelegate
 * logs each delegate callback and opens only URLs starting with "wx". LoggedController appends its
 * name and its load, unload and memory-warning events to a log the fixture owns.
 * RecordingScheduler plays the notification scheduler, reporting notifications left from before
 * and keeping each set it is handed. Each test drives the shared application, or a window built in
 * the test, and compares the recorded calls in order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/UiTest.h"

namespace {

class RecordingAppDelegate : public ui::ApplicationDelegate {
public:
    bool applicationDidFinishLaunchingWithOptions(ui::Application&,
                                                  const nlohmann::json&) override {
        calls.push_back("launched");
        return true;
    }
    bool applicationHandleOpenURL(ui::Application&, const std::string& url) override {
        calls.push_back("open " + url);
        return url.starts_with("wx");
    }
    void applicationDidReceiveLocalNotification(ui::Application&,
                                                const ui::LocalNotification& n) override {
        calls.push_back("notification " + n.alertBody.value_or(""));
    }
    void applicationDidReceiveMemoryWarning(ui::Application&) override {
        calls.push_back("memory");
    }
    void applicationWillTerminate(ui::Application&) override { calls.push_back("terminate"); }
    std::vector<std::string> calls;
};

class LoggedController : public ui::ViewController {
public:
    LoggedController(std::string name, std::vector<std::string>& log)
        : name_(std::move(name)), log_(log) {}
    void viewDidLoad() override { log_.push_back(name_ + " loaded"); }
    void viewDidUnload() override { log_.push_back(name_ + " unloaded"); }
    void didReceiveMemoryWarning() override { log_.push_back(name_ + " warned"); }

private:
    std::string name_;
    // This is a reference, so the fixture's log must outlive every controller built by
    // controller().
    std::vector<std::string>& log_;
};

class ApplicationTest : public testing_support::UiTest {
protected:
    std::shared_ptr<LoggedController> controller(const std::string& name) {
        return std::make_shared<LoggedController>(name, log);
    }
    std::vector<std::string> log;
};

TEST_F(ApplicationTest, SystemEventsReachTheDelegateTheApplicationOwns) {
    auto& app = ui::Application::shared();
    EXPECT_FALSE(app.handleOpenURL("dizuvodova://safepay/?x"));  // no delegate yet

    std::weak_ptr<RecordingAppDelegate> watched;
    {
        auto delegate = std::make_shared<RecordingAppDelegate>();
        watched = delegate;
        // launch is handed the only strong reference, which goes out of scope below; the weak
        // pointer staying alive shows the application keeps the delegate.
        EXPECT_TRUE(app.launch(delegate));
    }
    ASSERT_FALSE(watched.expired());
    // Every URL reaches the delegate, and its answer is returned: this URL does not start with
    // "wx", so the result is false.
    EXPECT_FALSE(app.handleOpenURL("dizuvodova://safepay/?x"));
    EXPECT_TRUE(app.handleOpenURL("wxappid://pay"));
    app.receiveLocalNotification(ui::LocalNotification{.alertBody = "三天没训练了～"});
    app.receiveMemoryWarning();
    app.terminate();
    EXPECT_EQ(
        watched.lock()->calls,
        (std::vector<std::string>{"launched", "open dizuvodova://safepay/?x", "open wxappid://pay",
                                  "notification 三天没训练了～", "memory", "terminate"}));
}

TEST_F(ApplicationTest, OtherApplicationsOpenUrlsOfTheirSchemes) {
    auto& app = ui::Application::shared();
    std::vector<std::string> opened;
    // The handler is registered in mixed case, and the cases show that scheme matching ignores
    // case, since the uppercase SAFEPAY URL opens through it too.
    app.registerUrlHandler("SafePay", [&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // A registered handler makes canOpenURL true even though this one declines to open.
    app.registerUrlHandler("itms-apps", [](const std::string&) { return false; });
    ns::LogCapture captured;
    const struct {
        const char* url;
        bool canOpen;
        bool opens;
    } cases[] = {
        {"safepay://alipayclient/?%7B%7D", true, true},
        {"SAFEPAY://x", true, true},
        {"itms-apps://itunes.apple.com/app/id1", true, false},
        {"weixin://app/wx1/", false, false},
        {"no scheme", false, false},
        {":nothing", false, false},
    };
    // Unregistered schemes and strings without a scheme, including an empty scheme before the
    // colon, can be neither checked nor opened.
    for (const auto& c : cases) {
        EXPECT_EQ(app.canOpenURL(c.url), c.canOpen) << c.url;
        EXPECT_EQ(app.openURL(c.url), c.opens) << c.url;
    }
    // openedURLs keeps only the URLs a handler actually opened, in order.
    EXPECT_EQ(app.openedURLs(), opened);
    EXPECT_EQ(opened, (std::vector<std::string>{"safepay://alipayclient/?%7B%7D", "SAFEPAY://x"}));
    // A refused open logs its scheme in quotes.
    EXPECT_TRUE(captured.contains("\"weixin\""));
    EXPECT_FALSE(captured.contains("wx1"));  // only the scheme is logged
}

TEST_F(ApplicationTest, LocalNotificationsAndBadgeAreKeptUntilCancelled) {
    auto& app = ui::Application::shared();
    ui::LocalNotification reminder{.fireDate = 1700259200,
                                   .timeZone = "Asia/Shanghai",
                                   .alertBody = "三天没训练了～",
                                   .alertAction = "开练",
                                   .soundName = ui::LocalNotification::kDefaultSoundName,
                                   .applicationIconBadgeNumber = 1};
    app.scheduleLocalNotification(reminder);
    // Setting the app's badge to 0 leaves the scheduled notification, whose own badge number stays
    // 1, untouched.
    app.setApplicationIconBadgeNumber(0);
    EXPECT_EQ(app.scheduledLocalNotifications(), (std::vector<ui::LocalNotification>{reminder}));
    app.cancelAllLocalNotifications();
    EXPECT_TRUE(app.scheduledLocalNotifications().empty());
    EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
}

// Stands in for the system's scheduler: what an earlier run left, and every set handed over.
class RecordingScheduler : public ui::LocalNotificationScheduler {
public:
    explicit RecordingScheduler(std::vector<ui::LocalNotification> left) : left_(std::move(left)) {}
    std::vector<ui::LocalNotification> pending() const override { return left_; }
    // Each call appends, so kept.back() is the most recent set handed over.
    void keep(const std::vector<ui::LocalNotification>& pending) override { kept.push_back(pending); }
    std::vector<std::vector<ui::LocalNotification>> kept;

private:
    std::vector<ui::LocalNotification> left_;
};

TEST_F(ApplicationTest, ANotificationLeftByAnEarlierRunIsReceivedWhenItFallsDueWhileRunning) {
    auto& app = ui::Application::shared();
    auto delegate = std::make_shared<RecordingAppDelegate>();
    app.launch(delegate);
    const double now = clock->secondsSince1970();
    const ui::LocalNotification soon{.fireDate = now + 60, .alertBody = "soon"};
    const ui::LocalNotification later{.fireDate = now + 600, .alertBody = "later"};
    auto scheduler = std::make_shared<RecordingScheduler>(std::vector{later, soon});
    // Installing the scheduler adopts its pending notifications in the order it reports them.
    app.setLocalNotificationScheduler(scheduler);
    EXPECT_EQ(app.scheduledLocalNotifications(), (std::vector{later, soon}));

    // At 59 s soon is still a second short of due; the next second makes it due and the delegate
    // receives it.
    clock->advance(59);
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"launched"}));
    clock->advance(1);
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"launched", "notification soon"}));
    EXPECT_EQ(scheduler->kept.back(), (std::vector{later}));  // no longer pending anywhere

    app.cancelAllLocalNotifications();
    // Cancelling hands the scheduler an empty set.
    EXPECT_TRUE(scheduler->kept.back().empty());
    clock->advance(600);
    EXPECT_EQ(delegate->calls.size(), 2u);  // a cancelled one never arrives
}

TEST_F(ApplicationTest, MemoryWarningReachesEveryControllerOfTheKeyWindow) {
    auto main = controller("main"), pushed = controller("pushed"), modal = controller("modal");
    auto root = std::make_shared<ui::NavigationController>(main);
    auto window = std::make_shared<ui::Window>(ui::Rect(0, 0, 320, 480));
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    root->pushViewController(pushed, ui::Animated::No);
    // The warning walks the navigation stack from the root's first controller, then reaches the
    // presented one.
    pushed->presentViewController(modal, ui::Animated::No);
    // Clearing drops the load entries that building the tree wrote, leaving only the warnings.
    log.clear();
    ui::Application::shared().receiveMemoryWarning();
    EXPECT_EQ(log, (std::vector<std::string>{"main warned", "pushed warned", "modal warned"}));
}

TEST_F(ApplicationTest, ViewsLoadOnFirstUseAndUnloadOnlyOffScreen) {
    auto screen = controller("screen");
    EXPECT_FALSE(screen->isViewLoaded());
    // view() loads on its first call and returns the same view afterwards, logging one load.
    auto first = screen->view();
    EXPECT_EQ(screen->view(), first);
    EXPECT_EQ(first->frame(), ui::Rect(0, 20, 320, 460));  // the application frame

    auto window = std::make_shared<ui::Window>(ui::Rect(0, 0, 320, 480));
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    ns::LogCapture captured;
    // While the view is in a key, visible window, unloading is refused and logged.
    screen->unloadView();
    EXPECT_TRUE(screen->isViewLoaded());
    EXPECT_TRUE(captured.contains("refused"));

    // Once off screen, unloading works, and the next view() loads a fresh view, adding a second
    // load to the log.
    window->setRootViewController(nullptr);
    screen->unloadView();
    EXPECT_NE(screen->view(), first);
    EXPECT_EQ(log, (std::vector<std::string>{"screen loaded", "screen unloaded", "screen loaded"}));
}

TEST_F(ApplicationTest, SupportedOrientationsDependOnTheDevice) {
    ui::ViewController plain;
    // The phone idiom, the fixture's default, supports every orientation but upside down;
    // switching to the pad idiom allows all of them.
    EXPECT_EQ(plain.supportedInterfaceOrientations(),
              ui::kInterfaceOrientationMaskAllButUpsideDown);
    ui::Device::current().setUserInterfaceIdiom(ui::UserInterfaceIdiom::Pad);
    EXPECT_EQ(plain.supportedInterfaceOrientations(), ui::kInterfaceOrientationMaskAll);
    EXPECT_TRUE(plain.shouldAutorotate());
}

TEST_F(ApplicationTest, PresentedViewCoversTheTreeUntilDismissed) {
    auto root = controller("root"), picker = controller("picker"), other = controller("other");
    auto window = std::make_shared<ui::Window>(ui::Rect(0, 0, 480, 320));
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    // The presented view goes on top of the window's subviews and takes the whole window frame,
    // 480 x 320 here.
    root->presentViewController(picker, ui::Animated::Yes);
    EXPECT_EQ(window->subviews().back(), picker->view());
    EXPECT_EQ(picker->view()->frame(), ui::Rect(0, 0, 480, 320));
    EXPECT_EQ(picker->presentingViewController(), root);

    ns::LogCapture captured;
    // A controller that already presents one refuses a second, keeping picker and logging the
    // refusal.
    root->presentViewController(other, ui::Animated::No);
    EXPECT_EQ(root->presentedViewController(), picker);
    EXPECT_TRUE(captured.contains("refused"));

    picker->dismissViewController(ui::Animated::Yes);  // a presented controller dismisses itself
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(picker->presentingViewController(), nullptr);
    // After dismissal, only the root's view remains in the window.
    EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<ui::View>>{root->view()}));
}

TEST_F(ApplicationTest, ReplacingTheRootControllerSwapsTheViews) {
    auto first = controller("first"), second = controller("second");
    auto window = std::make_shared<ui::Window>(ui::Rect(0, 0, 320, 480));
    EXPECT_TRUE(window->isHidden());
    window->setRootViewController(first);
    // The root's view stays unloaded while the window is hidden.
    EXPECT_FALSE(first->isViewLoaded());
    window->makeKeyAndVisible();
    window->setRootViewController(second);
    // Replacing the root removes the first view and leaves only the second, sized to the window's
    // bounds.
    EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<ui::View>>{second->view()}));
    EXPECT_EQ(second->view()->frame(), window->bounds());
    EXPECT_EQ(ui::Application::shared().keyWindow(), window);
}

}  // namespace
