#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/desktop/NotificationService.h"
#include "platform/desktop/Options.h"
#include "platform/ui/LocalNotificationScheduler.h"

namespace desktop {


// The application's `--deliver-reminders` entry, which the session's timer runs: the pending
// reminders whose date has come are shown through the desktop's notification service, with
// their body and action text as scheduled, and leave the pending set (the rest stay, and the
// scheduler sets the timer for them). The player's action on one starts the game. Main thread
// only.
class ReminderDelivery {
public:
    ReminderDelivery(ui::LocalNotificationScheduler& scheduler, NotificationService& notifications,
                     std::string summary, std::function<void()> startGame);

    // Shows the due ones; how many. `now` in seconds since 1970.
    int deliverDue(double now);
    // Every shown one was acted upon, closed, or failed to show.
    bool finished() const { return *open_ == 0; }

    // The process entry: delivers with the application's folders and the session bus, waits a
    // bounded time for the player, and answers the exit status.
    static int run(const Options& options);

private:
    ui::LocalNotificationScheduler& scheduler_;
    NotificationService& notifications_;
    std::string summary_;
    std::function<void()> startGame_;
    std::shared_ptr<int> open_ = std::make_shared<int>(0);
};

}  // namespace desktop
