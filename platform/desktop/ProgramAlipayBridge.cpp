/*
 * Opens a URL by starting the configured program detached, with the URL as its only argument. With
 * no program configured, it logs the fact and fails.
 */
#include "platform/desktop/ProgramAlipayBridge.h"

#include "platform/desktop/DetachedProcess.h"
#include "platform/foundation/Log.h"

namespace desktop {

ProgramAlipayBridge::ProgramAlipayBridge(std::optional<std::filesystem::path> program)
    : program_(std::move(program)) {}

bool ProgramAlipayBridge::openUrl(const std::string& url) {
    if (!program_) {
        ns::log("desktop: no Alipay client app to open");
        return false;
    }
    return DetachedProcess::start({program_->string(), url}, "the Alipay client app");
}

}  // namespace desktop
