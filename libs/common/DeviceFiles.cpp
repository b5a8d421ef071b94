/*
 * Finds the device identifier from files mapped into the sandbox's "device" folder. A shared file
 * is read first; its content names a property list whose "devid" is used. When that gives nothing,
 * Library/devid.plist is read instead. Each device path goes through sandboxPath, so a relative
 * one or one holding ".." names nothing.
 */
#include "libs/common/DeviceFiles.h"

#include <cstdint>

#include "platform/foundation/File.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"

namespace common {

namespace {

// A text entry counts only when it is not "".
std::optional<std::string> nonEmpty(std::optional<std::string> text) {
    if (text && text->empty()) return std::nullopt;
    return text;
}

// The longest path the system takes.
constexpr std::uintmax_t kMaxPathBytes = 4096;

// The shared file's content is a UTF-8 device path; other bytes, or more than a path, name
// nothing.
std::optional<std::string> deviceIdNamedBySharedFile() {
    const auto pointerFile = DeviceFiles::sandboxPath(DeviceFiles::kSharedDeviceIdFile);
    const auto namedPath = pointerFile ? ns::File::read(*pointerFile, kMaxPathBytes) : std::nullopt;
    if (!namedPath || !ns::Text::isWellFormedUtf8(*namedPath)) return std::nullopt;
    // The named path is mapped too: "/var/mobile/a.plist" becomes home/device/var/mobile/a.plist.
    const auto listPath = DeviceFiles::sandboxPath(*namedPath);
    const auto list = listPath ? ns::PropertyList::read(*listPath) : std::nullopt;
    return list ? nonEmpty(ns::Value::stringForKey(*list, "devid")) : std::nullopt;
}

std::optional<std::string> deviceIdOfLibraryList() {
    const auto list = ns::PropertyList::read(ns::Sandbox::shared().library() / "devid.plist");
    // The id sits in a dictionary under "DEVID" whose own "DEVID" key holds the text.
    return list ? nonEmpty(ns::Value::stringForKey(ns::Value::member(*list, "DEVID"), "DEVID"))
                : std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> DeviceFiles::sandboxPath(std::string_view devicePath) {
    const std::filesystem::path path(devicePath);
    // Absolute paths only, so each maps to one place under the device folder.
    if (!path.is_absolute()) return std::nullopt;
    for (const auto& part : path) {
        if (part == "..") return std::nullopt;
    }
    // relative_path drops the leading "/"; appending an absolute path would instead replace
    // home/device entirely.
    return ns::Sandbox::shared().home() / "device" / path.relative_path();
}

std::optional<std::string> DeviceFiles::deviceIdentifier() {
    // An empty shared id counts as none and falls through to the Library list.
    if (auto shared = deviceIdNamedBySharedFile()) return shared;
    return deviceIdOfLibraryList();
}

}  // namespace common
