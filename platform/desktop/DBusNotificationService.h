#pragma once

#include <gio/gio.h>

#include <cstdint>
#include <map>
#include <memory>

#include "platform/desktop/NotificationService.h"

namespace desktop {

// org.freedesktop.Notifications on the session bus: Notify, then the server's ActionInvoked
// and NotificationClosed signals for the notifications this object showed. Main thread only;
// replies and signals arrive on GLib's default main context.
class DBusNotificationService : public NotificationService {
public:
    // Nothing when there is no session bus.
    static std::unique_ptr<DBusNotificationService> connect();
    explicit DBusNotificationService(GDBusConnection* connection);
    ~DBusNotificationService() override;
    DBusNotificationService(const DBusNotificationService&) = delete;
    DBusNotificationService& operator=(const DBusNotificationService&) = delete;

    void show(const DesktopNotification& notification, std::function<void(NotificationEnd)> ended) override;

private:
    struct Call;
    static void onNotifyReply(GObject* source, GAsyncResult* result, gpointer call);
    static void onSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* signal,
                         GVariant* parameters, gpointer self);
    void end(std::uint32_t id, NotificationEnd how);

    GDBusConnection* connection_;
    guint subscription_;
    std::map<std::uint32_t, std::function<void(NotificationEnd)>> shown_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace desktop
