/*
 * Finds the application's private folders and creates them on demand. The home comes from setHome
 * or, when none is set, from XDG_DATA_HOME or HOME. Documents and Library sit under it, and each
 * accessor creates its folder owner-only before returning it.
 */
#include "platform/foundation/Sandbox.h"

#include <cstdlib>

#include "platform/foundation/Log.h"

namespace ns {

namespace {
std::filesystem::path defaultHome() {
    // An empty XDG_DATA_HOME counts as unset and falls through to HOME.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        return std::filesystem::path(data) / "dizuvodova";
    }
    const char* home = std::getenv("HOME");
    // Without HOME the path is relative, "./.local/share/dizuvodova", resolved against the working
    // directory.
    return std::filesystem::path(home ? home : ".") / ".local/share/dizuvodova";
}
}  // namespace

Sandbox& Sandbox::shared() {
    static Sandbox sandbox;
    return sandbox;
}

void Sandbox::setHome(std::filesystem::path home) { home_ = std::move(home); }

const std::filesystem::path& Sandbox::home() {
    // Resolved lazily, so a setHome before the first call wins over the default.
    if (home_.empty()) home_ = defaultHome();
    createPrivateFolder(home_);
    return home_;
}

std::filesystem::path Sandbox::documents() {
    auto folder = home() / "Documents";
    createPrivateFolder(folder);
    return folder;
}

std::filesystem::path Sandbox::library() {
    auto folder = home() / "Library";
    createPrivateFolder(folder);
    return folder;
}

void Sandbox::createPrivateFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    // An existing folder returns at once, so its permissions are left as they are.
    if (fs::is_directory(folder, error)) return;
    // Recursion ends at a root such as "/", whose parent is itself, or at a relative path with no
    // parent.
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        createPrivateFolder(folder.parent_path());
    }
    // Only a folder this call created gets 0700. A false result with no error means the folder
    // appeared meanwhile.
    if (fs::create_directory(folder, error)) {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    } else if (error) {
        log("cannot create folder " + folder.string() + ": " + error.message());
    }
}

}  // namespace ns
