#pragma once

#include <string>

namespace ns {

// The phone's advertising identifier. It stands for the device: made once per installation as
// upper-case UUID text and kept (0600) in the sandbox's Library folder. Main thread only.
class AdvertisingIdentifier {
public:
    // Should it not be kept, this run still answers one identifier (logged).
    static std::string current();
};

}  // namespace ns
