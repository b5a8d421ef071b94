#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/Options.h"
#include "platform/desktop/SystemdReminderScheduler.h"

namespace desktop {

// Where the desktop keeps the application's reminders and how the session's timer reaches the
// application again; shared by the running game and its `--deliver-reminders` entry, so that
// both find the same pending set and timer. Call after the home and bundle are set.
class ReminderSetup {
public:
    // The application as the player starts it: this program with its folders.
    static std::vector<std::string> gameCommand(const Options& options);
    static std::shared_ptr<SystemdReminderScheduler> scheduler(const Options& options);
};

}  // namespace desktop
