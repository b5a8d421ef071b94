/*
 * Shows desktop notifications through the session bus's org.freedesktop.Notifications interface
 * and reports each one's end to its caller. show sends Notify asynchronously, carrying a
 * heap-allocated Call. onNotifyReply stores the caller's callback in shown_ under the id the
 * server returns. onSignal, subscribed for the object's lifetime, routes ActionInvoked and
 * NotificationClosed to end, which removes the entry before calling it. The Call's weak pointer
 * expires once alive_ is released, letting late replies be dropped.
 */
#include "platform/desktop/DBusNotificationService.h"

#include "platform/foundation/Log.h"

namespace desktop {

namespace {

constexpr const char* kBusName = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// Both the notification itself and its button start the game.
constexpr const char* kDefaultAction = "default";
constexpr const char* kStartAction = "start";

GVariant* notifyParameters(const DesktopNotification& notification) {
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    if (notification.actionText) {
        // Each key is followed by its label, so the array reads key, text, key, text; without
        // actionText the notification has no buttons.
        for (const char* key : {kDefaultAction, kStartAction}) {
            g_variant_builder_add(&actions, "s", key);
            g_variant_builder_add(&actions, "s", notification.actionText->c_str());
        }
    }
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string("dizuvodova"));
    if (notification.defaultSound) {
        g_variant_builder_add(&hints, "{sv}", "sound-name", g_variant_new_string("message-new-instant"));
    }
    // The fields are app name, replaces-id 0 (a new notification), icon, summary, body, actions,
    // hints and timeout -1 (the server's default).
    return g_variant_new("(susssasa{sv}i)", "dizuvodova", 0u, "", notification.summary.c_str(),
                         notification.body.c_str(), &actions, &hints, -1);
}

}  // namespace

struct DBusNotificationService::Call {
    std::weak_ptr<char> alive;
    DBusNotificationService* service;
    std::function<void(NotificationEnd)> ended;
};

std::unique_ptr<DBusNotificationService> DBusNotificationService::connect() {
    GError* error = nullptr;
    GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!connection) {
        // g_bus_get_sync sets error whenever it returns null, so the message can be read here.
        ns::log(std::string("desktop: no session bus for notifications: ") + error->message);
        g_error_free(error);
        return nullptr;
    }
    auto service = std::make_unique<DBusNotificationService>(connection);
    // The constructor took its own reference, so this releases the one g_bus_get_sync returned.
    g_object_unref(connection);
    return service;
}

DBusNotificationService::DBusNotificationService(GDBusConnection* connection)
    : connection_(G_DBUS_CONNECTION(g_object_ref(connection))),
      subscription_(g_dbus_connection_signal_subscribe(connection_, kBusName, kInterface, nullptr, kPath, nullptr,
                                                       G_DBUS_SIGNAL_FLAGS_NONE, onSignal, this, nullptr)) {}

DBusNotificationService::~DBusNotificationService() {
    g_dbus_connection_signal_unsubscribe(connection_, subscription_);
    g_object_unref(connection_);
}

void DBusNotificationService::show(const DesktopNotification& notification,
                                   std::function<void(NotificationEnd)> ended) {
    // From here the Call belongs to onNotifyReply, which frees it on every path.
    auto* call = new Call{alive_, this, std::move(ended)};
    g_dbus_connection_call(connection_, kBusName, kPath, kInterface, "Notify", notifyParameters(notification),
                           G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, onNotifyReply, call);
}

void DBusNotificationService::onNotifyReply(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Call> call(static_cast<Call*>(data));
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    // A reply for a service that is gone frees its results and returns without touching
    // call->service.
    if (call->alive.expired()) {
        if (reply) g_variant_unref(reply);
        if (error) g_error_free(error);
        return;
    }
    if (!reply) {
        ns::log(std::string("desktop: the notification service did not show the reminder: ") + error->message);
        g_error_free(error);
        // A failed Notify ends the callback right away; on success the callback is only stored and
        // runs later, from a signal.
        call->ended(NotificationEnd::Failed);
        return;
    }
    guint32 id = 0;
    g_variant_get(reply, "(u)", &id);
    g_variant_unref(reply);
    call->service->shown_[id] = std::move(call->ended);
}

void DBusNotificationService::onSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                       const gchar* signal, GVariant* parameters, gpointer self) {
    auto& service = *static_cast<DBusNotificationService*>(self);
    guint32 id = 0;
    if (g_str_equal(signal, "ActionInvoked") && g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)"))) {
        const gchar* key = nullptr;
        g_variant_get(parameters, "(u&s)", &id, &key);
        // Other action keys are ignored and leave the entry in place.
        if (g_str_equal(key, kDefaultAction) || g_str_equal(key, kStartAction)) {
            service.end(id, NotificationEnd::ActionInvoked);
        }
    } else if (g_str_equal(signal, "NotificationClosed") && g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uu)"))) {
        // The close reason is read but not used; every close ends as Closed.
        guint32 reason = 0;
        g_variant_get(parameters, "(uu)", &id, &reason);
        service.end(id, NotificationEnd::Closed);
    }
}

void DBusNotificationService::end(std::uint32_t id, NotificationEnd how) {
    const auto found = shown_.find(id);
    if (found == shown_.end()) return;
    // Moved out and erased before the call, so each callback runs once: an action followed by the
    // close signal for the same id calls it only with ActionInvoked.
    auto ended = std::move(found->second);
    shown_.erase(found);
    ended(how);
}

}  // namespace desktop
