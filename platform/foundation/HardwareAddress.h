#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ns {

// The link-layer address of a network interface, or why there is none. The phone's requests
// carry the address of its "en0"; here an interface stands for it. Callers log failures in
// their own words. Main thread only.
class HardwareAddress {
public:
    using Bytes = std::array<unsigned char, 6>;
    enum class Failure {
        NoSuchInterface,          // the interface is not there
        InterfaceListUnreadable,  // the system's interface list could not be read
        NoLinkAddress,            // the interface has no 6-byte link-layer address
    };

    HardwareAddress(Bytes bytes) : value_(bytes) {}
    HardwareAddress(Failure failure) : value_(failure) {}

    // The interface named at build time (ZE_MAC_INTERFACE); when none is named, the first one
    // that is not the loopback and has a 6-byte address.
    static HardwareAddress standingForEn0();
    static HardwareAddress ofInterface(std::string_view name);

    // Nothing when there is an address.
    std::optional<Failure> failure() const;
    // Upper-case hexadecimal pairs joined by "-", "00-1A-2B-C0-FF-09"; "" on failure.
    std::string text() const;

private:
    std::variant<Bytes, Failure> value_;
};

}  // namespace ns
