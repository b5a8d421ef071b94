#include "platform/desktop/ProgramAlipayBridge.h"

#include <glib.h>

#include "platform/foundation/Log.h"

namespace desktop {

ProgramAlipayBridge::ProgramAlipayBridge(std::optional<std::filesystem::path> program)
    : program_(std::move(program)) {}

bool ProgramAlipayBridge::openUrl(const std::string& url) {
    if (!program_) {
        ns::log("desktop: no Alipay client app to open");
        return false;
    }
    const std::string program = program_->string();
    gchar* argv[] = {const_cast<gchar*>(program.c_str()), const_cast<gchar*>(url.c_str()), nullptr};
    GError* error = nullptr;
    const bool started = g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error);
    if (!started) {
        ns::log("desktop: the Alipay client app did not start: " + std::string(error->message));
        g_error_free(error);
    }
    return started;
}

}  // namespace desktop
