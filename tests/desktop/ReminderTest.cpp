// The reminder on the desktop, with the session's service manager and notification service
// played by the test: the timer files it leaves, what happens without a user manager, and what
// the `--deliver-reminders` entry shows.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "platform/desktop/ReminderDelivery.h"
#include "platform/desktop/ReminderSetup.h"
#include "platform/desktop/SystemdReminderScheduler.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/File.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Application.h"
#include "settings/AppSettings.h"
#include "tests/support/HostileContents.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/UiTest.h"

namespace {

using desktop::SystemdReminderScheduler;

// Stands in for the user's service manager. It keeps every systemctl call as one string and
// answers each call with `running`.
class FakeServiceManager : public desktop::UserServiceManager {
public:
    bool systemctl(const std::vector<std::string>& arguments) override {
        std::string call;
        // Joins the arguments with single spaces, so {"enable", "--now", "x.timer"} is recorded as
        // "enable --now x.timer", the form the expected call lists use.
        for (const auto& argument : arguments) call += (call.empty() ? "" : " ") + argument;
        calls.push_back(call);
        // Setting `running` to false makes every call fail, which is how a test plays a session
        // with no user manager.
        return running;
    }
    bool running = true;
    std::vector<std::string> calls;
};

// Keeps each shown notification together with its ended callback. A test can later end a
// notification itself, as TheDeliverEntry test does with ActionInvoked.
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
    // The bundle root is an empty temporary folder, so a test can write its own
    // Localizable.strings there. The delegate is built only after the sandbox home is set.
    ReminderTest() {
        ns::Sandbox::shared().setHome(home.path());
        ns::Bundle::main().setRoot(bundle.path());
        delegate = std::make_unique<AppDelegate>(buildSettings());
    }
    // Bundle::main is shared by all tests, so its root goes back to the source tree's resources
    // once this test is done.
    ~ReminderTest() override { ns::Bundle::main().setRoot(DIZUVODOVA_SOURCE_DIR "/resources"); }

    // Each call builds a new scheduler over the same unit folder, pending file and fake manager.
    // Reading through a fresh one therefore shows what an earlier one left on disk, not what it
    // held in memory.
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
        // Read before reset, so the list is what this process left scheduled when it quit.
        scheduledAtQuit = application.scheduledLocalNotifications();
        application.reset();
    }

    std::vector<std::string> unitFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(units.path())) {
            names.push_back(entry.path().filename().string());
        }
        // Sorted, so comparisons do not depend on the order in which the directory lists its
        // entries.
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
    // One hour passes between the two quits; the timer must follow the second quit.
    clock->advance(3600);
    runAndQuit();

    const auto name = makeScheduler()->unitName();
    EXPECT_EQ(unitFiles(), (std::vector<std::string>{name + ".service", name + ".timer"}));
    // 259200 seconds is 3 × 86400, three days after the second quit's clock time.
    EXPECT_EQ(ns::File::read(units.path() / (name + ".timer")),
              SystemdReminderScheduler::timerUnit(clock->secondsSince1970() + 259200));
    const auto service = ns::File::read(units.path() / (name + ".service")).value_or("");
    EXPECT_NE(service.find("ExecStart=\"/opt/game/dizuvodova\" \"--home\" \"" + home.path().string() +
                           "\" \"--deliver-reminders\"\n"),
              std::string::npos)
        << service;
    // The first quit reloads and enables. The second disables the old timer and reloads, then
    // reloads again for the rewritten units and enables. The unit name is the same both times, so
    // exactly one .service and one .timer file remain.
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"daemon-reload", "enable --now " + name + ".timer",
                                                        "disable --now " + name + ".timer", "daemon-reload",
                                                        "daemon-reload", "enable --now " + name + ".timer"}));
    const auto pending = makeScheduler()->pending();
    ASSERT_EQ(pending.size(), 1u);
    // The pending file holds exactly the one notification the second quit left scheduled.
    EXPECT_EQ(pending, scheduledAtQuit);
}

TEST_F(ReminderTest, TheTimerFiresOnTheReminderDateInUtcAndCatchesUpAfterTheMachineWasOff) {
    // 1700259200 is 2023-11-17 22:13:20 UTC, and the fraction .4 moves the time up to the next
    // whole second, 22:13:21. Persistent=true has the timer fire on the next boot if the machine
    // was off at that time.
    EXPECT_EQ(SystemdReminderScheduler::timerUnit(1700259200.4),
              "[Unit]\nDescription=dizuvodova: the next reminder\n\n[Timer]\nOnCalendar=2023-11-17 22:13:21 UTC\n"
              "Persistent=true\n\n[Install]\nWantedBy=timers.target\n");
}

TEST_F(ReminderTest, ATimerIsWrittenOnlyForADateInTheYearsTheCalendarHolds) {
    // The range runs from 0 to 7258118399 (2199-12-31 23:59:59 UTC), and a fraction is rounded up.
    // So -0.5 gives 0 and 7258118398.5 gives 7258118399, but 7258118399.5 rounds up to 7258118400
    // and gets no timer. -1, ±1e300, infinity and NaN give none either.
    const struct {
        double fireDate;
        std::optional<std::string> onCalendar;
    } cases[] = {
        {0, "1970-01-01 00:00:00 UTC"},
        {-0.5, "1970-01-01 00:00:00 UTC"},
        {7258118399, "2199-12-31 23:59:59 UTC"},
        {7258118398.5, "2199-12-31 23:59:59 UTC"},
        {-1, std::nullopt},
        {7258118399.5, std::nullopt},
        {1e300, std::nullopt},
        {-1e300, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fireDate);
        const auto unit = SystemdReminderScheduler::timerUnit(c.fireDate);
        // Checked first, so the dereference below only happens when both sides hold a date.
        ASSERT_EQ(unit.has_value(), c.onCalendar.has_value());
        if (unit) {
            EXPECT_NE(unit->find("\nOnCalendar=" + *c.onCalendar + "\n"), std::string::npos)
                << *unit;
        }
    }
}

TEST_F(ReminderTest, WithoutAUserManagerOneLogLineAndTheNextLaunchCancelsTheKeptReminder) {
    // Every systemctl call now fails.
    manager->running = false;
    {
        ns::LogCapture log;
        runAndQuit();
        // Only one line for the whole quit, even though the scheduler's steps each call systemctl.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("no user service manager")) << log.lines().front();
    }
    // Without a manager no unit files are left behind, yet the reminder stays in the pending file.
    EXPECT_TRUE(unitFiles().empty());
    const auto first = scheduledAtQuit;

    clock->advance(60);
    ns::LogCapture log;
    ui::Application::shared().setLocalNotificationScheduler(makeScheduler());
    // A new launch's scheduler reads the kept reminder back from the pending file.
    EXPECT_EQ(ui::Application::shared().scheduledLocalNotifications(), first);  // found again
    delegate->applicationWillTerminate(ui::Application::shared());
    ui::Application::shared().reset();
    const auto pending = makeScheduler()->pending();
    ASSERT_EQ(pending.size(), 1u);
    // Quitting again reschedules from the new clock, 60 seconds later plus three days, and still
    // leaves just one pending entry.
    EXPECT_EQ(pending[0].fireDate, clock->secondsSince1970() + 259200);
    // This capture covers only the second launch and quit, which again log one line.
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
        // Removes the previous case's table, so the nullptr case really reads none.
        std::filesystem::remove(bundle.path() / "Localizable.strings");
        if (c.table) {
            std::ofstream(bundle.path() / "Localizable.strings")
                << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" << c.table
                << "</dict></plist>";
        }
        runAndQuit();
        // One second short of the three days, so the reminder is not yet due.
        clock->advance(259199);
        auto scheduler = makeScheduler();
        RecordingNotifications notifications;
        int started = 0;
        // "冲锋" is passed as the game name and becomes the summary; the lambda counts how often the
        // game would be started.
        desktop::ReminderDelivery delivery(*scheduler, notifications, "冲锋", [&] { ++started; });
        EXPECT_EQ(delivery.deliverDue(clock->secondsSince1970()), 0);  // not yet due
        clock->advance(1);
        // Exactly at the fire date the reminder is due and one notification is shown.
        EXPECT_EQ(delivery.deliverDue(clock->secondsSince1970()), 1);

        ASSERT_EQ(notifications.shown.size(), 1u);
        EXPECT_EQ(notifications.shown[0].summary, "冲锋");
        EXPECT_EQ(notifications.shown[0].body, c.body);
        EXPECT_EQ(notifications.shown[0].actionText, c.action);
        EXPECT_TRUE(notifications.shown[0].defaultSound);
        EXPECT_TRUE(scheduler->pending().empty());
        // Delivery clears the pending list and also removes the timer and service units.
        EXPECT_TRUE(unitFiles().empty());  // delivered: the timer goes too
        // The delivery is still waiting, because the player has not yet closed the notification or
        // pressed its action.
        EXPECT_FALSE(delivery.finished());
        // Pressing the action starts the game once and ends the delivery.
        notifications.endings[0](desktop::NotificationEnd::ActionInvoked);
        EXPECT_EQ(started, 1);
        EXPECT_TRUE(delivery.finished());
    }
}

TEST_F(ReminderTest, TheGameCommandNamesOnlyTheFoldersThatAreSet) {
    const struct {
        std::filesystem::path bundleRoot;
        std::vector<std::string> options;
    } cases[] = {
        {bundle.path(), {"--home", home.path().string(), "--bundle", bundle.path().string()}},
        {"", {"--home", home.path().string()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bundleRoot);
        ns::Bundle::main().setRoot(c.bundleRoot);
        const auto command = desktop::ReminderSetup::gameCommand(desktop::Options{});
        ASSERT_FALSE(command.empty());
        // The first element is the program path, so only the options after it are compared.
        EXPECT_EQ(std::vector<std::string>(command.begin() + 1, command.end()), c.options);
    }
}

TEST_F(ReminderTest, AnUnreadablePendingFileIsKeptAsideAndTheNextQuitSchedulesAfresh) {
    const auto pendingFile = home.path() / "Library" / "LocalNotifications.json";
    std::filesystem::create_directories(pendingFile.parent_path());
    // Truncated JSON, so the launch's read sets it aside.
    std::ofstream(pendingFile) << "{\"fireDate\": 1";
    ns::LogCapture log;
    runAndQuit();
    EXPECT_TRUE(log.contains("unreadable"));
    // The unreadable file is moved beside the pending path with its bytes unchanged.
    EXPECT_EQ(ns::File::read(home.path() / "Library" / "LocalNotifications.json.unreadable"), "{\"fireDate\": 1");
    // Setting the file aside does not block the quit from scheduling afresh and writing a new
    // pending file.
    EXPECT_EQ(makeScheduler()->pending(), scheduledAtQuit);
}

// Whatever the pending file holds, the launch reads it: an entry with a field of a wrong type or
// a number no timer or badge holds is dropped with one log line and the others are kept; a file
// that is no JSON array is set aside whole. The next save writes back exactly what was kept.
TEST_F(ReminderTest, AHostilePendingFileLosesOnlyItsBadEntriesOrIsSetAsideWhole) {
    // A complete, valid entry. Each bad case places one entry before it, and that bad entry must
    // be dropped while this one is kept.
    const std::string good =
        R"({"fireDate":1700000000,"timeZone":"Asia/Shanghai","alertBody":"三天没训练了～","hasAction":false,)"
        R"("alertAction":"开练","soundName":"UILocalNotificationDefaultSoundName","applicationIconBadgeNumber":1})";
    const ui::LocalNotification goodReminder{.fireDate = 1700000000,
                                             .timeZone = "Asia/Shanghai",
                                             .alertBody = "三天没训练了～",
                                             .hasAction = false,
                                             .alertAction = "开练",
                                             .soundName = ui::LocalNotification::kDefaultSoundName,
                                             .applicationIconBadgeNumber = 1};
    const std::vector<ui::LocalNotification> onlyGood{goodReminder}, none{};
    // The bad entry comes first, so the good one after it shows that reading goes on past a
    // dropped entry.
    const auto besideGood = [&](const std::string& bad) { return "[" + bad + "," + good + "]"; };
    std::string manyEntries = "[";
    std::vector<ui::LocalNotification> manyKept;
    // 1000 good entries alternate with 1000 entries whose hasAction is text. Only the good ones
    // are kept, and the whole read still logs a single line.
    for (int i = 0; i < 1000; ++i) {
        manyEntries += (i ? "," : "") + good + R"(,{"fireDate":1,"hasAction":"x"})";
        manyKept.push_back(goodReminder);
    }
    manyEntries += "]";

    enum class Outcome { AllRead, EntriesDropped, SetAside };
    const struct {
        const char* name;
        std::string contents;
        std::vector<ui::LocalNotification> kept;
        Outcome outcome;
    } cases[] = {
        {"no entries", "[]", none, Outcome::AllRead},
        {"missing and null fields take their defaults",
         R"([{"fireDate":1700000000.5},{"fireDate":1,"timeZone":null,"alertBody":null,"hasAction":null,)"
         R"("alertAction":null,"soundName":null,"applicationIconBadgeNumber":null}])",
         {{.fireDate = 1700000000.5}, {.fireDate = 1}},
         Outcome::AllRead},
        {"the widest dates and badges",
         R"([{"fireDate":0,"applicationIconBadgeNumber":-2147483648},)"
         R"({"fireDate":7258118399,"applicationIconBadgeNumber":2147483647.0}])",
         {{.fireDate = 0, .applicationIconBadgeNumber = -2147483648},
          {.fireDate = 7258118399, .applicationIconBadgeNumber = 2147483647}},
         Outcome::AllRead},
        // A field of a wrong type.
        {"date as text", besideGood(R"({"fireDate":"1700000000"})"), onlyGood,
         Outcome::EntriesDropped},
        {"date as boolean", besideGood(R"({"fireDate":true})"), onlyGood, Outcome::EntriesDropped},
        {"date null", besideGood(R"({"fireDate":null})"), onlyGood, Outcome::EntriesDropped},
        {"no date", besideGood(R"({"alertBody":"x"})"), onlyGood, Outcome::EntriesDropped},
        {"date as array", besideGood(R"({"fireDate":[1]})"), onlyGood, Outcome::EntriesDropped},
        {"time zone as number", besideGood(R"({"fireDate":1,"timeZone":8})"), onlyGood,
         Outcome::EntriesDropped},
        {"body as object", besideGood(R"({"fireDate":1,"alertBody":{"text":"x"}})"), onlyGood,
         Outcome::EntriesDropped},
        {"action as boolean", besideGood(R"({"fireDate":1,"alertAction":false})"), onlyGood,
         Outcome::EntriesDropped},
        {"sound as array", besideGood(R"({"fireDate":1,"soundName":["a"]})"), onlyGood,
         Outcome::EntriesDropped},
        {"has-action as text", besideGood(R"({"fireDate":1,"hasAction":"x"})"), onlyGood,
         Outcome::EntriesDropped},
        {"has-action as number", besideGood(R"({"fireDate":1,"hasAction":1})"), onlyGood,
         Outcome::EntriesDropped},
        {"badge as text", besideGood(R"({"fireDate":1,"applicationIconBadgeNumber":"x"})"),
         onlyGood, Outcome::EntriesDropped},
        {"badge as boolean", besideGood(R"({"fireDate":1,"applicationIconBadgeNumber":true})"),
         onlyGood, Outcome::EntriesDropped},
        {"badge with a fraction", besideGood(R"({"fireDate":1,"applicationIconBadgeNumber":1.5})"),
         onlyGood, Outcome::EntriesDropped},
        {"entries that are no objects", "[5,\"x\",[],null," + good + "]", onlyGood,
         Outcome::EntriesDropped},
        // A number out of range.
        {"date 1e300", besideGood(R"({"fireDate":1e300})"), onlyGood, Outcome::EntriesDropped},
        {"date -1e300", besideGood(R"({"fireDate":-1e300})"), onlyGood, Outcome::EntriesDropped},
        {"date before 1970", besideGood(R"({"fireDate":-1})"), onlyGood, Outcome::EntriesDropped},
        {"date after 2199", besideGood(R"({"fireDate":7258118400})"), onlyGood,
         Outcome::EntriesDropped},
        {"date past 64 bits", besideGood(R"({"fireDate":18446744073709551615})"), onlyGood,
         Outcome::EntriesDropped},
        {"date past every integer", besideGood(R"({"fireDate":-99999999999999999999999})"),
         onlyGood, Outcome::EntriesDropped},
        {"badge 1e300", besideGood(R"({"fireDate":1,"applicationIconBadgeNumber":1e300})"),
         onlyGood, Outcome::EntriesDropped},
        {"badge past int", besideGood(R"({"fireDate":1,"applicationIconBadgeNumber":2147483648})"),
         onlyGood, Outcome::EntriesDropped},
        {"badge below int",
         besideGood(R"({"fireDate":1,"applicationIconBadgeNumber":-2147483649})"), onlyGood,
         Outcome::EntriesDropped},
        {"badge past 64 bits",
         besideGood(R"({"fireDate":1,"applicationIconBadgeNumber":18446744073709551615})"),
         onlyGood, Outcome::EntriesDropped},
        {"thousands of entries, half of them bad", manyEntries, manyKept, Outcome::EntriesDropped},
        // Not a JSON array, or one nested deeper than ns::Value reads.
        {"an entry nested deep",
         "[" + std::string(100000, '[') + std::string(100000, ']') + "," + good + "]", none,
         Outcome::SetAside},
        {"zero bytes", "", none, Outcome::SetAside},
        {"NUL bytes", std::string(64, '\0'), none, Outcome::SetAside},
        {"truncated object", "{\"fireDate\": 1", none, Outcome::SetAside},
        {"truncated array", "[" + good + ",", none, Outcome::SetAside},
        {"truncated inside a character", "[" + good.substr(0, good.find("天") + 1), none,
         Outcome::SetAside},
        {"an object", good, none, Outcome::SetAside},
        {"a text", "\"reminders\"", none, Outcome::SetAside},
        {"null", "null", none, Outcome::SetAside},
        {"not UTF-8", "[{\"fireDate\":1,\"alertBody\":\"\xff\xfe\"}]", none, Outcome::SetAside},
        {"NaN", R"([{"fireDate":NaN}])", none, Outcome::SetAside},
        {"a number past double", R"([{"fireDate":1e400}])", none, Outcome::SetAside},
    };
    const auto pendingFile = home.path() / "Library" / "LocalNotifications.json";
    const auto aside = home.path() / "Library" / "LocalNotifications.json.unreadable";
    std::filesystem::create_directories(pendingFile.parent_path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Binary mode writes the NUL bytes and the \xff\xfe bytes exactly as given.
        std::ofstream(pendingFile, std::ios::binary) << c.contents;
        auto scheduler = makeScheduler();
        // Opened before pending() is first called, so the line from the read is captured.
        ns::LogCapture log;
        EXPECT_EQ(scheduler->pending(), c.kept);
        // Dropping entries or setting the file aside each logs exactly one line, however many
        // entries were bad.
        EXPECT_EQ(log.lines().size(), c.outcome == Outcome::AllRead ? 0u : 1u);
        if (c.outcome == Outcome::EntriesDropped) {
            EXPECT_TRUE(log.contains("dropped"));
        }
        if (c.outcome == Outcome::SetAside) {
            EXPECT_TRUE(log.contains("unreadable"));
            // The set-aside copy holds the exact bytes, and no pending file remains at the old
            // path.
            EXPECT_EQ(ns::File::read(aside), c.contents);
            EXPECT_FALSE(std::filesystem::exists(pendingFile));
        } else {
            EXPECT_EQ(ns::File::read(pendingFile), c.contents);  // untouched until the next save
        }

        // Saving writes only what was kept. A fresh scheduler then reads it back with no log line,
        // so the round trip is lossless.
        scheduler->keep(c.kept);
        log.clear();
        EXPECT_EQ(makeScheduler()->pending(), c.kept);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        // Removes the set-aside copy, so a later case cannot find this case's file at that path.
        std::filesystem::remove(aside);
    }
}

TEST_F(ReminderTest, APendingFileLargerThanAnyOfTheGamesIsSetAsideUnread) {
    const auto pendingFile = home.path() / "Library" / "LocalNotifications.json";
    // A 64 GiB pending file whose contents start with a valid array.
    const testing_support::HostileContents huge{"64 GiB", R"([{"fireDate":1}])", std::uintmax_t{64} << 30};
    huge.writeTo(pendingFile);
    ns::LogCapture log;
    // The file is set aside by its size alone, so even its valid first entry is not kept.
    EXPECT_TRUE(makeScheduler()->pending().empty());
    EXPECT_TRUE(log.contains("unreadable"));
    EXPECT_FALSE(std::filesystem::exists(pendingFile));
    // The whole file has moved to the .unreadable path rather than being copied or cut short.
    EXPECT_TRUE(huge.areHeldBy(pendingFile.string() + ".unreadable"));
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
