/*
 * Hands a share to an external program. The PNG bytes are written to one fixed file in the
 * library's Caches folder. The program is then started detached with the registered app
 * identifier, the scene's number and that file's path, and the result is whether the write and the
 * start succeeded.
 */
#include "platform/desktop/ProgramWeChatKit.h"

#include "platform/desktop/DetachedProcess.h"
#include "platform/desktop/PngBytes.h"
#include "platform/foundation/Sandbox.h"

namespace desktop {

ProgramWeChatKit::ProgramWeChatKit(std::optional<std::filesystem::path> program) : program_(std::move(program)) {}

bool ProgramWeChatKit::deliver(std::string pngBytes, kits::WeChatScene scene) {
    const auto folder = ns::Sandbox::shared().library() / "Caches";
    ns::Sandbox::createPrivateFolder(folder);
    // One picture at a time: the next share replaces it.
    const auto file = folder / "wechat-share.png";
    if (!PngBytes::writeFile(file, pngBytes)) return false;
    return DetachedProcess::start({program_->string(), "--app-id", appId(), "--scene",
                                   std::to_string(static_cast<int>(scene)), file.string()},
                                  "WeChat");
}

}  // namespace desktop
