// The pending reminder file: any bytes as the file a launch finds. Reading it never throws; the
// file is either set aside byte for byte, or read into reminders whose dates a timer holds.
// Saved back, those read again unchanged and with nothing dropped.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/ScratchFolder.h"
#include "platform/desktop/SystemdReminderScheduler.h"
#include "platform/foundation/File.h"
#include "platform/foundation/Log.h"

namespace {

class AgreeingServiceManager : public desktop::UserServiceManager {
public:
    bool systemctl(const std::vector<std::string>&) override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ns::LogCapture quiet;
    quiet.clear();
    const auto& folder = fuzzing::ScratchFolder::fresh();
    const auto file = folder / "LocalNotifications.json";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << bytes;
    desktop::SystemdReminderScheduler scheduler(
        {folder / "units", file, {"dizuvodova", "--deliver-reminders"}},
        std::make_shared<AgreeingServiceManager>());
    const auto pending = scheduler.pending();
    if (!ns::File::read(file) &&
        ns::File::read(folder / "LocalNotifications.json.unreadable") != bytes) {
        __builtin_trap();
    }
    for (const auto& reminder : pending) {
        if (!desktop::SystemdReminderScheduler::timerUnit(reminder.fireDate)) __builtin_trap();
    }
    scheduler.keep(pending);
    quiet.clear();
    if (scheduler.pending() != pending || !quiet.lines().empty()) __builtin_trap();
    return 0;
}
