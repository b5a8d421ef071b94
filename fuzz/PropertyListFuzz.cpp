// Property-list reader: any bytes. Whatever it reads must be writable again in the binary
// format the user defaults use, and that must read back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ns::LogCapture quiet;
    quiet.clear();
    const auto value = ns::PropertyList::parse({reinterpret_cast<const char*>(data), size});
    if (!value) return 0;
    const auto written = ns::PropertyList::serialize(*value, ns::PropertyList::Format::Binary);
    if (written.outcome != ns::PropertyList::Serialized::Outcome::Written ||
        !ns::PropertyList::parse(written.bytes)) {
        __builtin_trap();
    }
    return 0;
}
