/*
 * Builds the command line that restarts this program with the current home and bundle folders and
 * device class. It also builds the reminder scheduler whose timer runs that same command with
 * --deliver-reminders appended. The timer's unit files live under the user's systemd config
 * folder, and the pending set lives in the library's LocalNotifications.json.
 */
#include "platform/desktop/ReminderSetup.h"

#include <glib.h>

#include "platform/desktop/SystemctlUserServiceManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"

namespace desktop {

namespace {

// The program refuses an option with an empty value, so a folder not set is left unnamed.
void addFolder(std::vector<std::string>& command, const char* option, const std::filesystem::path& folder) {
    if (!folder.empty()) command.insert(command.end(), {option, folder.string()});
}

}  // namespace

std::vector<std::string> ReminderSetup::gameCommand(const Options& options) {
    std::error_code error;
    // /proc/self/exe names the running executable. If it cannot be read, the command starts with
    // the fixed program name instead.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    std::vector<std::string> command{error ? std::string("dizuvodova") : program.string()};
    addFolder(command, "--home", ns::Sandbox::shared().home());
    addFolder(command, "--bundle", ns::Bundle::main().root());
    // Only a tablet adds a device option; every other class adds nothing.
    if (options.device == DeviceClass::Tablet) command.insert(command.end(), {"--device", "tablet"});
    return command;
}

std::shared_ptr<SystemdReminderScheduler> ReminderSetup::scheduler(const Options& options) {
    auto deliver = gameCommand(options);
    // The delivery entry is the game's own command plus this flag, so both see the same home and
    // bundle.
    deliver.push_back("--deliver-reminders");
    return std::make_shared<SystemdReminderScheduler>(
        SystemdReminderScheduler::Places{std::filesystem::path(g_get_user_config_dir()) / "systemd" / "user",
                                         ns::Sandbox::shared().library() / "LocalNotifications.json",
                                         std::move(deliver)},
        std::make_shared<SystemctlUserServiceManager>());
}

}  // namespace desktop
