// The `--deliver-reminders` entry of the application's own program against a notification
// server that the test plays on a private session bus: the entry really calls Notify with the
// game's name and the pending reminder's texts, and quits once the player closes the
// notification or presses its 开练. 开练 starts the game, which draws its window (the picture
// stays in build/test/reminder/).
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/MainContext.h"
#include "tests/desktop/HeldDisplay.h"
#include "tests/desktop/ProgramRun.h"
#include "tests/desktop/ProgramWindow.h"
#include "tests/desktop/SessionBus.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr double kBoundSeconds = 30;
constexpr double kLaunchBoundSeconds = 90;
constexpr guint32 kNotificationId = 7;
constexpr const char* kGameName = "训练营";  // the source tree's bundle's display name
constexpr const char* kServerXml =
    "<node><interface name='org.freedesktop.Notifications'>"
    "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
    "<arg type='u' direction='out'/></method>"
    "<signal name='NotificationClosed'><arg type='u'/><arg type='u'/></signal>"
    "<signal name='ActionInvoked'><arg type='u'/><arg type='s'/></signal>"
    "</interface></node>";

// Records every Notify and answers with one id.
struct RecordingNotificationServer {
    struct Notify {
        std::string appName, summary, body;
        std::vector<std::string> actions;
        std::optional<std::string> soundName;
    };

    static void onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                       GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
        auto& server = *static_cast<RecordingNotificationServer*>(self);
        if (!g_str_equal(method, "Notify")) return;
        const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        guint32 replaces = 0;
        gint32 timeout = 0;
        GVariantIter* actions = nullptr;
        GVariant* hints = nullptr;
        g_variant_get(parameters, "(&su&s&s&sas@a{sv}i)", &app, &replaces, &icon, &summary, &body, &actions, &hints,
                      &timeout);
        Notify notify{app, summary, body, {}, std::nullopt};
        const gchar* action = nullptr;
        while (g_variant_iter_next(actions, "&s", &action)) notify.actions.emplace_back(action);
        g_variant_iter_free(actions);
        const gchar* sound = nullptr;
        if (g_variant_lookup(hints, "sound-name", "&s", &sound)) notify.soundName = sound;
        g_variant_unref(hints);
        server.received.push_back(notify);
        server.client = g_dbus_method_invocation_get_sender(invocation);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", kNotificationId));
    }

    std::vector<Notify> received;
    std::string client;
};

// A process's arguments as it was started; none once it is gone.
std::vector<std::string> commandLineOf(int processId) {
    std::ifstream file("/proc/" + std::to_string(processId) + "/cmdline", std::ios::binary);
    std::vector<std::string> arguments;
    for (std::string argument; std::getline(file, argument, '\0');) arguments.push_back(argument);
    return arguments;
}

// Alive and not a zombie: the started game is no child of the test, so nothing here reaps it.
bool isRunning(int processId) {
    std::ifstream file("/proc/" + std::to_string(processId) + "/stat");
    const std::string stat{std::istreambuf_iterator<char>(file), {}};
    const auto nameEnd = stat.rfind(") ");
    return nameEnd != std::string::npos && nameEnd + 2 < stat.size() && stat[nameEnd + 2] != 'Z';
}

// The game the reminder's action started, by the home its command line names (the entry, which
// names it too, has ended).
std::optional<int> gameProcessIn(const fs::path& home) {
    std::error_code error;
    for (fs::directory_iterator entry("/proc", error), end; !error && entry != end; entry.increment(error)) {
        const auto name = entry->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const int processId = std::stoi(name);
        if (std::ranges::count(commandLineOf(processId), home.string()) > 0 && isRunning(processId)) {
            return processId;
        }
    }
    return std::nullopt;
}

// A new player's sign-in screen over the game's page, as a phone at scale 2 shows them: its
// empty name field, the page beside it.
bool showsTheGame(const testing_support::XWindowShot& shot) {
    return shot.shows(700, 233, 0xffffff) && shot.shows(20, 620, 0x121d28);
}

enum class PlayerAct { ClosesIt, PressesItsAction };

class ReminderBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display_.isOpen()) << "no X display";
        ASSERT_NE(connection_, nullptr);
        const GDBusInterfaceVTable vtable{RecordingNotificationServer::onCall, nullptr, nullptr, {}};
        object_ = g_dbus_connection_register_object(connection_, "/org/freedesktop/Notifications",
                                                    node_->interfaces[0], &vtable, &server_, nullptr, nullptr);
        name_ = g_bus_own_name_on_connection(
            connection_, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE,
            [](GDBusConnection*, const gchar*, gpointer owned) { *static_cast<bool*>(owned) = true; }, nullptr,
            &owned_, nullptr);
        ASSERT_TRUE(desktop::MainContext::runUntil([&] { return owned_; }, kBoundSeconds));
    }

    ~ReminderBusTest() override {
        if (game_ && isRunning(*game_)) kill(*game_, SIGKILL);
        if (name_) g_bus_unown_name(name_);
        if (object_) g_dbus_connection_unregister_object(connection_, object_);
        g_dbus_node_info_unref(node_);
        if (connection_) g_object_unref(connection_);
    }

    // The entry's own user configuration, so no unit of the real one is touched; no request of
    // the game it starts leaves the machine.
    testing_support::ProgramRun::Environment environment() const {
        auto environment = testing_support::ProgramRun::proxiedThrough(closedPort_.url(""));
        environment.emplace_back("XDG_CONFIG_HOME", config_.path().string());
        return environment;
    }

    void act(PlayerAct act) {
        const bool closes = act == PlayerAct::ClosesIt;
        g_dbus_connection_emit_signal(connection_, server_.client.c_str(), "/org/freedesktop/Notifications",
                                      "org.freedesktop.Notifications",
                                      closes ? "NotificationClosed" : "ActionInvoked",
                                      closes ? g_variant_new("(uu)", kNotificationId, 2u)
                                             : g_variant_new("(us)", kNotificationId, "start"),
                                      nullptr);
    }

    // The started game shows its window and quits when the window is closed.
    void expectTheGameDrawsItsWindowAndQuits() {
        std::optional<testing_support::ProgramWindow> window;
        testing_support::XWindowShot shot;
        desktop::MainContext::runUntil(
            [&] {
                window = testing_support::ProgramWindow::find(*game_);
                if (window) shot = window->shot();
                return !isRunning(*game_) || (window && showsTheGame(shot));
            },
            kLaunchBoundSeconds);
        EXPECT_TRUE(shot.width() == 0 || shot.save("reminder/game.png"));
        ASSERT_TRUE(window) << "the game shows no window";
        ASSERT_TRUE(showsTheGame(shot)) << "see build/test/reminder/game.png";
        window->close();
        EXPECT_TRUE(desktop::MainContext::runUntil([&] { return !isRunning(*game_); }, kBoundSeconds))
            << "the game did not quit when its window closed";
    }

    // Held first: the game's launch must not meet the X server resetting.
    testing_support::HeldDisplay display_;
    testing_support::SessionBus bus_;
    testing_support::ClosedPort closedPort_;
    testing_support::TemporaryFolder config_;
    GDBusConnection* connection_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    GDBusNodeInfo* node_ = g_dbus_node_info_new_for_xml(kServerXml, nullptr);
    RecordingNotificationServer server_;
    guint object_ = 0, name_ = 0;
    bool owned_ = false;
    std::optional<int> game_;
};

TEST_F(ReminderBusTest, TheDeliverEntryShowsTheDueReminderUnderTheGamesNameAndItsActionStartsTheGame) {
    const std::string bundle = DIZUVODOVA_SOURCE_DIR "/resources";
    const struct {
        const char* name;
        std::vector<std::string> bundleArguments;
        PlayerAct act;
    } cases[] = {
        {"given the bundle, the notification closed", {"--bundle", bundle}, PlayerAct::ClosesIt},
        // The application's default bundle, which the game it starts is told of.
        {"without a bundle, 开练 pressed", {}, PlayerAct::PressesItsAction},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TemporaryFolder home;
        std::filesystem::create_directories(home.path() / "Library");
        const auto pendingFile = home.path() / "Library" / "LocalNotifications.json";
        std::ofstream(pendingFile) << R"([{"fireDate":1700000000,"alertBody":"三天没训练了～","hasAction":true,)"
                                      R"("alertAction":"开练","soundName":"UILocalNotificationDefaultSoundName"}])";
        std::vector<std::string> arguments{"--home", home.path().string()};
        arguments.insert(arguments.end(), c.bundleArguments.begin(), c.bundleArguments.end());
        arguments.push_back("--deliver-reminders");
        server_.received.clear();

        testing_support::ProgramRun entry(arguments, environment());
        ASSERT_TRUE(desktop::MainContext::runUntil([&] { return !server_.received.empty() || entry.hasEnded(); },
                                                   kBoundSeconds))
            << "the entry never called Notify";
        ASSERT_FALSE(entry.hasEnded()) << "the entry did not wait for the player";
        act(c.act);
        ASSERT_TRUE(desktop::MainContext::runUntil([&] { return entry.hasEnded(); }, kBoundSeconds))
            << "the entry did not quit once the player acted";

        EXPECT_EQ(entry.exitStatus(), 0);
        ASSERT_EQ(server_.received.size(), 1u);
        const auto& notify = server_.received[0];
        EXPECT_EQ(notify.appName, "dizuvodova");
        EXPECT_EQ(notify.summary, kGameName);
        EXPECT_EQ(notify.body, "三天没训练了～");
        EXPECT_EQ(notify.actions, (std::vector<std::string>{"default", "开练", "start", "开练"}));
        EXPECT_TRUE(notify.soundName.has_value());
        EXPECT_FALSE(std::filesystem::exists(pendingFile));  // delivered, no longer pending

        game_ = gameProcessIn(home.path());
        if (c.act == PlayerAct::ClosesIt) {
            EXPECT_FALSE(game_.has_value()) << "closing the notification started the game";
            continue;
        }
        ASSERT_TRUE(game_.has_value()) << "no game started, or it ended at once";
        const auto command = commandLineOf(*game_);
        ASSERT_FALSE(command.empty());
        EXPECT_EQ(std::vector<std::string>(command.begin() + 1, command.end()),
                  (std::vector<std::string>{"--home", home.path().string(), "--bundle", bundle}));
        expectTheGameDrawsItsWindowAndQuits();
    }
}

}  // namespace
