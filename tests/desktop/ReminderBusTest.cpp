// The `--deliver-reminders` entry of the application's own program against a notification
// server that the test plays on a private session bus: the entry really calls Notify with the
// pending reminder's texts and quits once the notification is closed.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/MainContext.h"
#include "platform/foundation/File.h"
#include "tests/desktop/SessionBus.h"
#include "tests/support/TemporaryFolder.h"

namespace {

constexpr double kBoundSeconds = 30;
constexpr guint32 kNotificationId = 7;
constexpr const char* kServerXml =
    "<node><interface name='org.freedesktop.Notifications'>"
    "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
    "<arg type='u' direction='out'/></method>"
    "<signal name='NotificationClosed'><arg type='u'/><arg type='u'/></signal>"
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

TEST(ReminderBusTest, TheDeliverEntryShowsTheDueReminderThroughTheSessionsNotificationServer) {
    testing_support::SessionBus bus;
    testing_support::TemporaryFolder home, config;
    GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    ASSERT_NE(connection, nullptr);
    RecordingNotificationServer server;
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kServerXml, nullptr);
    const GDBusInterfaceVTable vtable{RecordingNotificationServer::onCall, nullptr, nullptr, {}};
    const guint object = g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications",
                                                           node->interfaces[0], &vtable, &server, nullptr, nullptr);
    bool owned = false;
    const guint name = g_bus_own_name_on_connection(
        connection, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE,
        [](GDBusConnection*, const gchar*, gpointer owned) { *static_cast<bool*>(owned) = true; }, nullptr, &owned,
        nullptr);
    ASSERT_TRUE(desktop::MainContext::runUntil([&] { return owned; }, kBoundSeconds));

    std::filesystem::create_directories(home.path() / "Library");
    const auto pendingFile = home.path() / "Library" / "LocalNotifications.json";
    std::ofstream(pendingFile) << R"([{"fireDate":1700000000,"alertBody":"三天没训练了～","hasAction":true,)"
                                  R"("alertAction":"开练","soundName":"UILocalNotificationDefaultSoundName"}])";

    const std::string program = DIZUVODOVA_BINARY_DIR "/app/dizuvodova", homeText = home.path().string();
    gchar* argv[] = {const_cast<gchar*>(program.c_str()), const_cast<gchar*>("--home"),
                     const_cast<gchar*>(homeText.c_str()),  const_cast<gchar*>("--bundle"),
                     const_cast<gchar*>(DIZUVODOVA_SOURCE_DIR "/resources"),
                     const_cast<gchar*>("--deliver-reminders"), nullptr};
    // The entry's own user configuration, so no unit of the real one is touched.
    gchar** environment = g_environ_setenv(g_get_environ(), "XDG_CONFIG_HOME", config.path().c_str(), TRUE);
    GPid child = 0;
    ASSERT_TRUE(g_spawn_async(nullptr, argv, environment, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &child,
                              nullptr));
    g_strfreev(environment);
    std::optional<gint> status;
    g_child_watch_add(
        child, [](GPid, gint wait, gpointer status) { *static_cast<std::optional<gint>*>(status) = wait; }, &status);

    ASSERT_TRUE(desktop::MainContext::runUntil([&] { return !server.received.empty(); }, kBoundSeconds))
        << "the entry never called Notify";
    EXPECT_FALSE(status.has_value());  // it waits for the player
    g_dbus_connection_emit_signal(connection, server.client.c_str(), "/org/freedesktop/Notifications",
                                  "org.freedesktop.Notifications", "NotificationClosed",
                                  g_variant_new("(uu)", kNotificationId, 2u), nullptr);
    ASSERT_TRUE(desktop::MainContext::runUntil([&] { return status.has_value(); }, kBoundSeconds))
        << "the entry did not quit once its notification was closed";

    EXPECT_TRUE(g_spawn_check_wait_status(*status, nullptr));
    ASSERT_EQ(server.received.size(), 1u);
    const auto& notify = server.received[0];
    EXPECT_EQ(notify.appName, "dizuvodova");
    EXPECT_FALSE(notify.summary.empty());
    EXPECT_EQ(notify.body, "三天没训练了～");
    EXPECT_EQ(notify.actions, (std::vector<std::string>{"default", "开练", "start", "开练"}));
    EXPECT_TRUE(notify.soundName.has_value());
    EXPECT_FALSE(std::filesystem::exists(pendingFile));  // delivered, no longer pending

    g_bus_unown_name(name);
    g_dbus_connection_unregister_object(connection, object);
    g_dbus_node_info_unref(node);
    g_object_unref(connection);
}

}  // namespace
