#pragma once

#include <string>
#include <string_view>

namespace common {

// The "idfa" value that account and pay requests carry.
class RequestIdfa {
public:
    // The device's advertising identifier when the system version begins with "6" or "7",
    // "" on every other.
    static std::string forSystemVersion(std::string_view systemVersion);
};

}  // namespace common
