/*
 * Starts a program from its argument list through GLib's async spawn without waiting for it, and
 * logs why when it cannot start.
 */
#include "platform/desktop/DetachedProcess.h"

#include <glib.h>

#include "platform/foundation/Log.h"

namespace desktop {

bool DetachedProcess::start(const std::vector<std::string>& command, std::string_view what) {
    std::vector<gchar*> argv;
    // The list ends with nullptr as g_spawn_async requires; its strings are borrowed from command
    // for the call.
    for (const auto& argument : command) argv.push_back(const_cast<gchar*>(argument.c_str()));
    argv.push_back(nullptr);
    GError* error = nullptr;
    if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error)) {
        ns::log("desktop: " + std::string(what) + " did not start: " + error->message);
        g_error_free(error);
        return false;
    }
    return true;
}

}  // namespace desktop
