#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/UserServiceManager.h"
#include "platform/ui/LocalNotificationScheduler.h"

namespace desktop {

// Scheduled local notifications on the desktop, handed to the session's scheduler: the pending
// set is a file in the application's folder, and a systemd user timer (Persistent=true, so a
// date missed while the machine was off fires at the next start) runs the application's
// `--deliver-reminders` at the earliest date. Where no user service manager runs, that is said
// once in the log and the file alone keeps the set, so the next launch still finds (and
// cancels) it. Main thread only.
class SystemdReminderScheduler : public ui::LocalNotificationScheduler {
public:
    struct Places {
        std::filesystem::path unitFolder;         // the user's units: $XDG_CONFIG_HOME/systemd/user
        std::filesystem::path pendingFile;        // in the application's folder
        std::vector<std::string> deliverCommand;  // the program and its arguments
    };

    // The game keeps one reminder of a few hundred bytes; a pending file past this is none of
    // its own, and is set aside unread.
    static constexpr std::uintmax_t kMaxPendingFileBytes = 1024 * 1024;

    SystemdReminderScheduler(Places places, std::shared_ptr<UserServiceManager> manager);

    // A file that cannot be read as a list is set aside; an entry that cannot be read is dropped.
    std::vector<ui::LocalNotification> pending() const override;
    void keep(const std::vector<ui::LocalNotification>& pending) override;

    // One timer per application folder, so that two folders (a test run, `make run`) never
    // cancel each other's reminder.
    std::string unitName() const;
    std::filesystem::path timerFile() const;
    std::filesystem::path serviceFile() const;

    // The unit files' texts; the timer's nothing for a date outside the years systemd's calendar
    // holds (1970 to 2199), the service's when an argument cannot be written in one.
    static std::optional<std::string> timerUnit(double fireDate);
    static std::optional<std::string> serviceUnit(const std::vector<std::string>& command);

private:
    void storePending(const std::vector<ui::LocalNotification>& pending);
    bool removeTimer();
    bool writeTimer(double fireDate);
    bool run(const std::vector<std::string>& arguments);

    Places places_;
    std::shared_ptr<UserServiceManager> manager_;
    bool reportedNoManager_ = false;
};

}  // namespace desktop
