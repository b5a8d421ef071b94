#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// Files that other applications share on the phone. Here their absolute device paths are read
// in a folder of their own inside the sandbox home ("device/"), and never outside it. Nothing
// is cached or written. Main thread only.
class DeviceFiles {
public:
    // The shared file whose content names a property list holding the device id as "devid".
    static constexpr const char* kSharedDeviceIdFile =
        "/var/mobile/Media/iTunes_Control/iTunes/zeinfo.dat";

    // Where the device path is read; nothing for a relative path or one holding "..".
    static std::optional<std::filesystem::path> sandboxPath(std::string_view devicePath);

    // The first non-empty text of: "devid" of the list the shared file names, then "DEVID" of
    // the "DEVID" dictionary of Library/devid.plist. Nothing when neither holds one.
    static std::optional<std::string> deviceIdentifier();
};

}  // namespace common
