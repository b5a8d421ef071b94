// Saved-login store: any bytes as the database file. The store must open it without hanging,
// and a login it accepts must read back.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "fuzz/ScratchFolder.h"
#include "libs/ZEuser/xDatabase/HistoryManage.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ns::LogCapture quiet;
    quiet.clear();
    ns::Sandbox::shared().setHome(fuzzing::ScratchFolder::fresh());
    std::ofstream(ns::Sandbox::shared().documents() / "ZE_user.sqlite", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    HistoryManage store;
    (void)store.getAllLoginUserPwd();
    (void)store.getDeleteUserName();
    (void)store.updateLoginUserInfo("alice", 7, "t2");
    if (store.addLoginUser("bob", "6", "t1") && !store.getLoginUserPwd("bob")) __builtin_trap();
    (void)store.addDeleteUser("bob");
    (void)store.deleteDeleteLogUser(std::nullopt);
    return 0;
}
