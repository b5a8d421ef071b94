// The reminder on the desktop, with the session's service manager and notification service
// played by the test: the timer files it leaves, what happens without a user manager, and what
// the `--deliver-reminders` entry shows.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "platform/desktop/ReminderDelivery.h"
#include "platform/desktop/SystemdReminderScheduler.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/File.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Application.h"
#include "settings/AppSettings.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/UiTest.h"

namespace {

using desktop::SystemdReminderScheduler;

class FakeServiceManager : public desktop::UserServiceManager {
public:
    bool systemctl(const std::vector<std::string>& arguments) override {
        std::string call;
        for (const auto& argument : arguments) call += (call.empty() ? "" : " ") + argument;
        calls.push_back(call);
        return running;
    }
    bool running = true;
    std::vector<std::string> calls;
};

class RecordingNotifications : public desktop::NotificationService {
public:
    void show(const desktop::DesktopNotification& notification,
              std::function<void(desktop::NotificationEnd)> ended) override {
        shown.push_back(notification);
        endings.push_back(std::move(ended));
    }
    std::vector<desktop::DesktopNotification> shown;
    std::vector<std::function<void(desktop::NotificationEnd)>> endings;
};

class ReminderTest : public testing_support::UiTest {
protected:
    ReminderTest() {
        ns::Sandbox::shared().setHome(home.path());
        ns::Bundle::main().setRoot(bundle.path());
        delegate = std::make_unique<AppDelegate>(buildSettings());
    }
    ~ReminderTest() override { ns::Bundle::main().setRoot(DIZUVODOVA_SOURCE_DIR "/resources"); }

    std::shared_ptr<SystemdReminderScheduler> makeScheduler() {
        return std::make_shared<SystemdReminderScheduler>(
            SystemdReminderScheduler::Places{units.path(), home.path() / "Library" / "LocalNotifications.json",
                                             {"/opt/game/dizuvodova", "--home", home.path().string(),
                                              "--deliver-reminders"}},
            manager);
    }

    // A process of the application that quits: its scheduler takes over what was pending.
    void runAndQuit() {
        auto& application = ui::Application::shared();
        application.setLocalNotificationScheduler(makeScheduler());
        delegate->applicationWillTerminate(application);
        scheduledAtQuit = application.scheduledLocalNotifications();
        application.reset();
    }

    std::vector<std::string> unitFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(units.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::ranges::sort(names);
        return names;
    }

    testing_support::TemporaryFolder home, units, bundle;
    std::shared_ptr<FakeServiceManager> manager = std::make_shared<FakeServiceManager>();
    std::unique_ptr<AppDelegate> delegate;  // after the home is set: it places the URL cache there
    std::vector<ui::LocalNotification> scheduledAtQuit;
};

TEST_F(ReminderTest, QuittingTwiceLeavesOneTimerDueThreeDaysAfterTheSecondQuit) {
    runAndQuit();
    clock->advance(3600);
    runAndQuit();

    const auto name = makeScheduler()->unitName();
    EXPECT_EQ(unitFiles(), (std::vector<std::string>{name + ".service", name + ".timer"}));
    EXPECT_EQ(ns::File::read(units.path() / (name + ".timer")),
              SystemdReminderScheduler::timerUnit(clock->secondsSince1970() + 259200));
    const auto service = ns::File::read(units.path() / (name + ".service")).value_or("");
    EXPECT_NE(service.find("ExecStart=\"/opt/game/dizuvodova\" \"--home\" \"" + home.path().string() +
                           "\" \"--deliver-reminders\"\n"),
              std::string::npos)
        << service;
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"daemon-reload", "enable --now " + name + ".timer",
                                                        "disable --now " + name + ".timer", "daemon-reload",
                                                        "daemon-reload", "enable --now " + name + ".timer"}));
    const auto pending = makeScheduler()->pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending, scheduledAtQuit);
}

TEST_F(ReminderTest, TheTimerFiresOnTheReminderDateInUtcAndCatchesUpAfterTheMachineWasOff) {
    EXPECT_EQ(SystemdReminderScheduler::timerUnit(1700259200.4),
              "[Unit]\nDescription=dizuvodova: the next reminder\n\n[Timer]\nOnCalendar=2023-11-17 22:13:21 UTC\n"
              "Persistent=true\n\n[Install]\nWantedBy=timers.target\n");
}

TEST_F(ReminderTest, WithoutAUserManagerOneLogLineAndTheNextLaunchCancelsTheKeptReminder) {
    manager->running = false;
    {
        ns::LogCapture log;
        runAndQuit();
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("no user service manager")) << log.lines().front();
    }
    EXPECT_TRUE(unitFiles().empty());
    const auto first = scheduledAtQuit;

    clock->advance(60);
    ns::LogCapture log;
    ui::Application::shared().setLocalNotificationScheduler(makeScheduler());
    EXPECT_EQ(ui::Application::shared().scheduledLocalNotifications(), first);  // found again
    delegate->applicationWillTerminate(ui::Application::shared());
    ui::Application::shared().reset();
    const auto pending = makeScheduler()->pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].fireDate, clock->secondsSince1970() + 259200);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(ReminderTest, TheDeliverEntryShowsBodyAndActionFromTheLocalisationTable) {
    const struct {
        const char* table;
        std::string body;
        std::string action;
    } cases[] = {
        {"<key>三天没训练了～</key><string>Three days without training!</string><key>开练</key><string>Train</string>",
         "Three days without training!", "Train"},
        {nullptr, "三天没训练了～", "开练"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(bundle.path() / "Localizable.strings");
        if (c.table) {
            std::ofstream(bundle.path() / "Localizable.strings")
                << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" << c.table
                << "</dict></plist>";
        }
        runAndQuit();
        clock->advance(259199);
        auto scheduler = makeScheduler();
        RecordingNotifications notifications;
        int started = 0;
        desktop::ReminderDelivery delivery(*scheduler, notifications, "冲锋", [&] { ++started; });
        EXPECT_EQ(delivery.deliverDue(clock->secondsSince1970()), 0);  // not yet due
        clock->advance(1);
        EXPECT_EQ(delivery.deliverDue(clock->secondsSince1970()), 1);

        ASSERT_EQ(notifications.shown.size(), 1u);
        EXPECT_EQ(notifications.shown[0].summary, "冲锋");
        EXPECT_EQ(notifications.shown[0].body, c.body);
        EXPECT_EQ(notifications.shown[0].actionText, c.action);
        EXPECT_TRUE(notifications.shown[0].defaultSound);
        EXPECT_TRUE(scheduler->pending().empty());
        EXPECT_TRUE(unitFiles().empty());  // delivered: the timer goes too
        EXPECT_FALSE(delivery.finished());
        notifications.endings[0](desktop::NotificationEnd::ActionInvoked);
        EXPECT_EQ(started, 1);
        EXPECT_TRUE(delivery.finished());
    }
}

TEST_F(ReminderTest, AnUnreadablePendingFileIsKeptAsideAndTheNextQuitSchedulesAfresh) {
    const auto pendingFile = home.path() / "Library" / "LocalNotifications.json";
    std::filesystem::create_directories(pendingFile.parent_path());
    std::ofstream(pendingFile) << "{\"fireDate\": 1";
    ns::LogCapture log;
    runAndQuit();
    EXPECT_TRUE(log.contains("unreadable"));
    EXPECT_EQ(ns::File::read(home.path() / "Library" / "LocalNotifications.json.unreadable"), "{\"fireDate\": 1");
    EXPECT_EQ(makeScheduler()->pending(), scheduledAtQuit);
}

TEST_F(ReminderTest, TheServiceRunsTheCommandWithEveryArgumentLiteral) {
    const struct {
        std::string argument;
        std::optional<std::string> written;
    } cases[] = {
        {"/home/a b/dizuvodova", "\"/home/a b/dizuvodova\""},
        {"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
        {"100%d $HOME", "\"100%%d $$HOME\""},
        {"line\nExecStartPre=/bin/evil", std::nullopt},
        {"tab\there", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto unit = SystemdReminderScheduler::serviceUnit({c.argument});
        if (!c.written) {
            EXPECT_FALSE(unit.has_value()) << c.argument;
            continue;
        }
        ASSERT_TRUE(unit.has_value()) << c.argument;
        EXPECT_NE(unit->find("\nExecStart=" + *c.written + "\n"), std::string::npos) << *unit;
    }
}

}  // namespace
