/*
 * Places and checks the install mark in the sandbox Library folder. Writing goes through a sibling
 * ".partial" file, which is renamed onto the target only after the content has been written and
 * flushed, so the target path only ever receives a complete file.
 */
#include "libs/ZEuser/screens/InstallMarker.h"

#include <cstdio>
#include <fstream>

#include "libs/ZEuser/UserInfo.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"

std::filesystem::path InstallMarker::path() {
    return ns::Sandbox::shared().library().string() + "/ze_install_sign";
}

bool InstallMarker::exists() {
    return UserInfo::isExistFile(path());
}

bool InstallMarker::write() {
    const auto target = path();
    auto temporary = target;
    temporary += ".partial";
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        written = static_cast<bool>(out << kContent) && static_cast<bool>(out.flush());
    }
    // If the write or the rename fails, the partial file is removed, any error from that removal
    // is ignored, and false is returned.
    if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        ns::log("install marker: cannot write " + target.string());
        return false;
    }
    return true;
}
