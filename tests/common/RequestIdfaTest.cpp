/*
 * Tests that RequestIdfa::forSystemVersion gives an id string for system versions 6 and 7 and an
 * empty string for others. The fixture's fixed byte source makes every generated id the same, so
 * all cases compare against one constant.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/common/RequestIdfa.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Uuid.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class RequestIdfaTest : public ::testing::Test {
protected:
    // Points the Sandbox at the temporary home before each test.
    RequestIdfaTest() { ns::Sandbox::shared().setHome(home.path()); }

    testing_support::TemporaryFolder home;
    ns::Uuid::ScopedSource fixedUuid{[] {
        return ns::Uuid::Bytes{0x6f, 0x96, 0x19, 0xff, 0x8b, 0x86, 0xd0, 0x11,
                               0xb4, 0x2d, 0x00, 0xc0, 0x4f, 0xc9, 0x64, 0xff};
    }};
};

TEST_F(RequestIdfaTest, OnlySystemsSixAndSevenGetIt) {
    const std::string id = "6F9619FF-8B86-4011-B42D-00C04FC964FF";
    struct Case {
        std::string version;
        std::string idfa;
    };
    // Covers later versions, an earlier one and an empty string, all expected to give no id.
    const std::vector<Case> cases{{"6.1.3", id}, {"7.0.4", id}, {"7.1", id}, {"8.1", ""},
                                  {"10.0", ""},  {"5.1", ""},   {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(common::RequestIdfa::forSystemVersion(c.version), c.idfa) << c.version;
}

}  // namespace
