/*
 * Checks how PayDevice reads the tablet flag and the major system version from device models and
 * version strings set through the fixture's useDevice.
 */
#include <gtest/gtest.h>

#include "libs/ZEpay/PayDevice.h"
#include "tests/ZEpay/widgets/PayWidgetTest.h"

namespace {

class PayDeviceTest : public testing_support::PayWidgetTest {};

TEST_F(PayDeviceTest, TabletsAreTheModelsNamedIPadFirst) {
    const struct {
        const char* model;
        bool pad;
    } cases[] = {
        {"iPad", true},  {"iPad mini", true}, {"iPhone", false}, {"iPod touch", false},
        {"ipad", false}, {"iPa", false},      {"", false},
    };
    for (const auto& c : cases) {
        useDevice(c.model);
        // Only a case-sensitive "iPad" at the start counts: "ipad" and the shorter "iPa" do not.
        EXPECT_EQ(PayDevice::isPad(), c.pad) << c.model;
    }
}

TEST_F(PayDeviceTest, MajorVersionIsTheFirstCharacterOfTheSystemVersion) {
    const struct {
        const char* version;
        int major;
    } cases[] = {
        {"7.1", 7}, {"6.1.3", 6}, {"5.0", 5}, {"10.0", 1}, {"", 0}, {"x.1", 0},
    };
    for (const auto& c : cases) {
        useDevice("iPhone", c.version);
        // Only the first character counts, so "10.0" gives 1, and an empty string or a non-digit
        // gives 0.
        EXPECT_EQ(PayDevice::systemMajorVersion(), c.major) << c.version;
    }
}

}  // namespace
