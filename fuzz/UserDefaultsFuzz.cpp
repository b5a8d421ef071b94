// User defaults: any bytes as the defaults file. Every launch must start and count on: the
// launch count is written and the next instance reads it back.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "fuzz/ScratchFolder.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ns::LogCapture quiet;
    quiet.clear();
    const auto file = fuzzing::ScratchFolder::fresh() / "defaults.plist";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                static_cast<std::streamsize>(size));
    std::int64_t launch = 0;
    {
        ns::UserDefaults defaults(file);
        // Wraps instead of overflowing: the count read may be any integer.
        launch = static_cast<std::int64_t>(static_cast<std::uint64_t>(
                                               defaults.integerForKey("NthLaunch")) + 1);
        if (!defaults.setInteger(launch, "NthLaunch")) __builtin_trap();
        (void)defaults.stringForKey("GUID");
        (void)defaults.boolForKey("everLaunched");
        (void)defaults.dictionaryForKey("soundSetting");
    }
    if (ns::UserDefaults(file).integerForKey("NthLaunch") != launch) __builtin_trap();
    return 0;
}
