// Update server replies: any bytes as the reply to the version check. A reply names the same
// version only when it carries the installed one, another version only with a non-empty
// install address and version taken from the reply's start, and anything else is unreadable
// with a line for the log.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/VersionText.h"
#include "app/ZE_UpdataSDK.h"

namespace {

constexpr std::string_view kInstalledVersion = "1.0.2";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    const auto reading = ZE_UpdataSDK::readReply(reply, kInstalledVersion);
    using Kind = ZE_UpdataSDK::ReplyReading::Kind;
    switch (reading.kind) {
        case Kind::SameVersion:
            if (reading.serverVersion != kInstalledVersion) __builtin_trap();
            break;
        case Kind::OtherVersion:
            if (reading.installAddress.empty() || reading.serverVersion.empty() ||
                reading.serverVersion == kInstalledVersion ||
                !reply.starts_with(reading.installAddress + "],[" + reading.serverVersion)) {
                __builtin_trap();
            }
            break;
        case Kind::Unreadable:
            if (reading.problem.empty()) __builtin_trap();
            break;
    }
    (void)VersionText::isOptionalUpdate(reading.serverVersion);
    return 0;
}
