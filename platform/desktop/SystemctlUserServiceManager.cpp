/*
 * Runs `systemctl --user` with the given arguments as a child found on PATH, discards its output
 * and waits for it to end. The result is true only when the program started and exited with status
 * zero.
 */
#include "platform/desktop/SystemctlUserServiceManager.h"

#include <glib.h>

namespace desktop {

bool SystemctlUserServiceManager::systemctl(const std::vector<std::string>& arguments) {
    std::vector<gchar*> argv{const_cast<gchar*>("systemctl"), const_cast<gchar*>("--user")};
    for (const auto& argument : arguments) argv.push_back(const_cast<gchar*>(argument.c_str()));
    // g_spawn_sync needs a null-terminated argv; the pointers into `arguments` stay valid for the
    // whole call.
    argv.push_back(nullptr);
    gint status = 0;
    // Its complaints (no bus, no manager) are the caller's to report, once.
    const auto flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL |
                                                G_SPAWN_STDERR_TO_DEV_NULL);
    if (!g_spawn_sync(nullptr, argv.data(), nullptr, flags, nullptr, nullptr, nullptr, nullptr, &status, nullptr)) {
        return false;
    }
    return g_spawn_check_wait_status(status, nullptr);
}

}  // namespace desktop
