// User defaults: any bytes as the defaults file. Every launch must start and count on: the
// launch count is written and the next instance reads it back, or, where the defaults are
// already at a property list's limits, it is held for the run and the file stays readable as
// it was.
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
    std::int64_t previous = 0;
    std::int64_t launch = 0;
    bool written = false;
    {
        ns::UserDefaults defaults(file);
        previous = defaults.integerForKey("NthLaunch");
        // Wraps instead of overflowing: the count read may be any integer.
        launch = static_cast<std::int64_t>(static_cast<std::uint64_t>(previous) + 1);
        written = defaults.setInteger(launch, "NthLaunch");
        if (defaults.integerForKey("NthLaunch") != launch) __builtin_trap();
        (void)defaults.stringForKey("GUID");
        (void)defaults.boolForKey("everLaunched");
        (void)defaults.dictionaryForKey("soundSetting");
    }
    if (!written && !quiet.contains("is held for this run only")) __builtin_trap();
    if (ns::UserDefaults(file).integerForKey("NthLaunch") != (written ? launch : previous)) {
        __builtin_trap();
    }
    return 0;
}
