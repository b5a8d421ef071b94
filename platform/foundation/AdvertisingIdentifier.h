#pragma once

#include <string>
#include <string_view>

namespace ns {

// The phone's advertising identifier. It stands for the device: made once per installation as
// upper-case UUID text and kept (0600) in the sandbox's Library folder. Main thread only.
class AdvertisingIdentifier {
public:
    // Should it not be kept, this run still answers one identifier (logged).
    static std::string current();
    // What the account and pay requests carry: current() when the system version begins with
    // "6" or "7", "" on every other.
    static std::string forSystemVersion(std::string_view systemVersion);
};

}  // namespace ns
