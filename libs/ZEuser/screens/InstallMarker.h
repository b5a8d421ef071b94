#pragma once

#include <filesystem>

// The mark that an account has been registered on this device: the file "ze_install_sign"
// in the Library folder, holding "ZE_INST_REPORTED". Written after every successful
// registration, never deleted; only its existence is ever looked at (it hides the sign-in
// screen's quick play). Class-level operations only. Main thread only.
class InstallMarker {
public:
    static constexpr const char* kContent = "ZE_INST_REPORTED";

    static std::filesystem::path path();
    static bool exists();
    // Written whole or not at all (a temporary file renamed over it). A failure is logged and
    // answers false.
    static bool write();
};
