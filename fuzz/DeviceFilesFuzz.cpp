// Device-id files: the fuzzer's bytes make the shared file (the device path it names) and the
// list at that path, or the library's devid.plist. The id read is nothing or a non-empty
// UTF-8 text; a path naming a place outside the sandbox's device folder is never read.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/ScratchFolder.h"
#include "libs/common/DeviceFiles.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ns::LogCapture quiet;
    quiet.clear();
    FuzzedDataProvider input(data, size);
    const auto& home = fuzzing::ScratchFolder::fresh();
    ns::Sandbox::shared().setHome(home);
    const bool shared = input.ConsumeBool();
    const std::string namedPath = input.ConsumeRandomLengthString(64);
    const std::string list = input.ConsumeRemainingBytesAsString();
    if (shared) {
        write(*common::DeviceFiles::sandboxPath(common::DeviceFiles::kSharedDeviceIdFile),
              namedPath);
        // Outside the device folder, but named by a path that climbs there.
        write(home / "outside.plist", list);
        if (const auto inside = common::DeviceFiles::sandboxPath(namedPath)) {
            std::error_code error;
            fs::create_directories(inside->parent_path(), error);
            std::ofstream(*inside, std::ios::binary) << list;
        }
    } else {
        write(home / "Library/devid.plist", list);
    }
    const auto id = common::DeviceFiles::deviceIdentifier();
    if (id && (id->empty() || !ns::Text::isWellFormedUtf8(*id))) __builtin_trap();
    if (id && shared && !common::DeviceFiles::sandboxPath(namedPath)) __builtin_trap();
    return 0;
}
