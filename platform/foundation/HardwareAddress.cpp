/*
 * Finds a network interface's six-byte link-layer address through the system's interface list and
 * formats it as text, or records which step failed. standingForEn0 and ofInterface both go through
 * lookUp. ofInterface refuses an empty name, so only standingForEn0 can reach the
 * first-non-loopback choice.
 */
#include "platform/foundation/HardwareAddress.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cstring>

namespace ns {

namespace {

constexpr const char* kInterfaceStandingForEn0 = ZE_MAC_INTERFACE;

// An empty name takes the first interface that is not the loopback.
HardwareAddress lookUp(std::string_view wanted) {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return HardwareAddress::Failure::InterfaceListUnreadable;
    std::optional<HardwareAddress::Bytes> found;
    bool seen = false;
    // An interface appears once per address family, so several entries can share a name; the loop
    // stops at the first one that yields an address.
    for (ifaddrs* entry = interfaces; entry && !found; entry = entry->ifa_next) {
        bool chosen =
            wanted.empty() ? !(entry->ifa_flags & IFF_LOOPBACK) : wanted == entry->ifa_name;
        if (!chosen) continue;
        // Only a named search sets this. When some entry had the name but none had a six-byte
        // packet address, the result is NoLinkAddress; an unnamed search that finds nothing always
        // reports NoSuchInterface.
        seen = !wanted.empty();
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        if (link->sll_halen != 6) continue;
        found.emplace();
        std::memcpy(found->data(), link->sll_addr, 6);
    }
    freeifaddrs(interfaces);
    if (found) return *found;
    return seen ? HardwareAddress::Failure::NoLinkAddress
                : HardwareAddress::Failure::NoSuchInterface;
}

}  // namespace

HardwareAddress HardwareAddress::standingForEn0() {
    return lookUp(kInterfaceStandingForEn0);
}

HardwareAddress HardwareAddress::ofInterface(std::string_view name) {
    if (name.empty()) return Failure::NoSuchInterface;
    return lookUp(name);
}

std::optional<HardwareAddress::Failure> HardwareAddress::failure() const {
    if (const auto* failure = std::get_if<Failure>(&value_)) return *failure;
    return std::nullopt;
}

std::string HardwareAddress::text() const {
    const auto* bytes = std::get_if<Bytes>(&value_);
    if (!bytes) return {};
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (unsigned char byte : *bytes) {
        if (!text.empty()) text += '-';
        // High half first: the byte 0x1A gives "1A".
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

}  // namespace ns
