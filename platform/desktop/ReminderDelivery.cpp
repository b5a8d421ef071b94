/*
 * Runs one pass of reminder delivery. The scheduler's pending reminders are split by fire date,
 * the later ones are kept, and each due one is shown as a desktop notification whose action starts
 * the game. A shared counter tracks the notifications still open. Each notification's end callback
 * lowers it through a weak pointer, so an end reported after the delivery object is gone changes
 * nothing. run sets the folders, builds the scheduler and the bus connection, and delivers. If
 * anything was shown, it spins the main context until all are finished or the wait runs out.
 */
#include "platform/desktop/ReminderDelivery.h"

#include <glib.h>

#include "platform/desktop/DBusNotificationService.h"
#include "platform/desktop/DetachedProcess.h"
#include "platform/desktop/MainContext.h"
#include "platform/desktop/ReminderSetup.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"

namespace desktop {

namespace {

// How long the entry waits for the player to act on a shown reminder before it quits.
constexpr double kPlayerWaitSeconds = 3600;

// Falls back to the fixed name when the bundle's info dictionary has no string display name.
std::string applicationName() {
    const auto name = ns::Bundle::main().objectForInfoDictionaryKey("CFBundleDisplayName");
    return name.is_string() ? name.get<std::string>() : "dizuvodova";
}

}  // namespace

ReminderDelivery::ReminderDelivery(ui::LocalNotificationScheduler& scheduler, NotificationService& notifications,
                                   std::string summary, std::function<void()> startGame)
    : scheduler_(scheduler),
      notifications_(notifications),
      summary_(std::move(summary)),
      startGame_(std::move(startGame)) {}

int ReminderDelivery::deliverDue(double now) {
    std::vector<ui::LocalNotification> due, later;
    for (auto& notification : scheduler_.pending()) {
        (notification.fireDate <= now ? due : later).push_back(std::move(notification));
    }
    // With nothing due, the pending set is left exactly as it was.
    if (due.empty()) return 0;
    scheduler_.keep(later);
    for (const auto& notification : due) {
        // Counted before showing, so an end reported at once still finds it counted and the count
        // never drops below zero.
        ++*open_;
        DesktopNotification shown{
            summary_, notification.alertBody.value_or(""),
            notification.hasAction ? notification.alertAction : std::nullopt,
            notification.soundName.has_value()};
        notifications_.show(shown, [open = std::weak_ptr<int>(open_), start = startGame_](NotificationEnd end) {
            if (end == NotificationEnd::ActionInvoked) start();
            if (auto count = open.lock()) --*count;
        });
    }
    return static_cast<int>(due.size());
}

int ReminderDelivery::run(const Options& options) {
    if (options.home) ns::Sandbox::shared().setHome(std::filesystem::absolute(*options.home));
    ns::Bundle::main().setRoot(std::filesystem::absolute(options.bundleFolder()));
    const auto scheduler = ReminderSetup::scheduler(options);
    auto notifications = DBusNotificationService::connect();
    // Without a session bus connection the exit status is 1, and the pending set is left
    // untouched.
    if (!notifications) return 1;
    const auto game = ReminderSetup::gameCommand(options);
    ReminderDelivery delivery(*scheduler, *notifications, applicationName(), [game] { DetachedProcess::start(game, "the game"); });
    // g_get_real_time gives microseconds since 1970, and dividing by G_USEC_PER_SEC gives the
    // seconds deliverDue expects. When nothing was shown, there is nothing to wait for.
    if (delivery.deliverDue(static_cast<double>(g_get_real_time()) / G_USEC_PER_SEC) == 0) return 0;
    MainContext::runUntil([&] { return delivery.finished(); }, kPlayerWaitSeconds);
    return 0;
}

}  // namespace desktop
