/*
 * Tests the text form of a hardware address and looking an address up by interface name. A failed
 * lookup carries which step failed and prints as empty text, while a zeroed address still prints
 * all six pairs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/HardwareAddress.h"

namespace {

using ns::HardwareAddress;

TEST(HardwareAddress, TextIsUpperCaseHexPairsJoinedByDashesOrEmptyOnFailure) {
    struct Case {
        HardwareAddress address;
        std::string text;
    };
    // Each byte prints as two upper-case digits, so 0x09 becomes 09 and 0x2B stays 2B.
    const std::vector<Case> cases{
        {HardwareAddress::Bytes{0x00, 0x1a, 0x2B, 0xc0, 0xff, 0x09}, "00-1A-2B-C0-FF-09"},
        {HardwareAddress::Bytes{}, "00-00-00-00-00-00"},
        {HardwareAddress::Failure::NoSuchInterface, ""},
        {HardwareAddress::Failure::InterfaceListUnreadable, ""},
        {HardwareAddress::Failure::NoLinkAddress, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.address.text(), c.text);
}

TEST(HardwareAddress, NamedInterfaceAnswersItsAddressOrThatItIsMissing) {
    // On this machine the loopback interface's link address is six zero bytes, so the lookup
    // succeeds.
    const auto loopback = HardwareAddress::ofInterface("lo");
    EXPECT_EQ(loopback.failure(), std::nullopt);
    EXPECT_EQ(loopback.text(), "00-00-00-00-00-00");
    // An empty name fails the same way as an unknown one.
    for (const char* missing : {"no-such-if", ""}) {
        EXPECT_EQ(HardwareAddress::ofInterface(missing).failure(),
                  HardwareAddress::Failure::NoSuchInterface)
            << missing;
    }
}

}  // namespace
