/*
 * Tests UserInfo's process-wide account map, a JSON object that holders share and that replacement
 * rewrites in place, together with text reads of its entries. It also covers device helpers: an id
 * read from a plist in the sandbox library folder, the MAC address, the first character of the
 * system version, and an advertising identifier. Fixtures point the sandbox home at a temporary
 * folder and pin the UUID source so outputs are fixed. DeviceSystemTest resets the current device
 * afterwards.
 */
#include "libs/ZEuser/UserInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Uuid.h"
#include "platform/ui/Device.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using nlohmann::json;

TEST(UserInfoMapTest, ThereIsNoMapBeforeTheFirstReplacement) {
    // A fresh process: this binary's other tests replace the map.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe death-test style re-runs the binary for the child, so no other test has set
    // the map yet. The child exits 0 only if there is no map and no user_name text.
    EXPECT_EXIT(std::exit(UserInfo::getUserInfoMap() == nullptr && !UserInfo::getUserInfoText("user_name") ? 0 : 1),
                testing::ExitedWithCode(0), "");
}

// A pointer taken before replacement stays equal to the current map and sees every new content.
// Replacing with null leaves an empty object.
TEST(UserInfoMapTest, ReplacementKeepsTheMapsIdentityForItsHolders) {
    UserInfo::setUserInfoMap(json{{"user_name", "alice"}, {"uesr_token", "t"}});
    auto held = UserInfo::getUserInfoMap();
    ASSERT_TRUE(held);

    struct Case {
        json replacement;
        json expected;
    };
    const std::vector<Case> cases{
        {json{{"guid", "g"}, {"token_key", "k"}}, json{{"guid", "g"}, {"token_key", "k"}}},
        {nullptr, json::object()},
        {json{{"user_name", "bob"}, {"uesr_tel_stat", 1}}, json{{"user_name", "bob"}, {"uesr_tel_stat", 1}}},
    };
    for (const auto& c : cases) {
        UserInfo::setUserInfoMap(c.replacement);
        EXPECT_EQ(UserInfo::getUserInfoMap(), held);
        EXPECT_EQ(*held, c.expected);
    }
}

TEST(UserInfoMapTest, ReplacingWithTheLiveMapOrAMapHoldingItKeepsTheContent) {
    const json account{{"user_name", "alice"}, {"uesr_guid", "g1"}};
    UserInfo::setUserInfoMap(account);
    // Replacing with a copy of the live map keeps its content.
    UserInfo::setUserInfoMap(*UserInfo::getUserInfoMap());
    EXPECT_EQ(*UserInfo::getUserInfoMap(), account);

    // The nested copy is taken before the map is rewritten, so "previous" holds the old account.
    UserInfo::setUserInfoMap(json{{"user_name", "bob"}, {"previous", *UserInfo::getUserInfoMap()}});
    EXPECT_EQ(*UserInfo::getUserInfoMap(), (json{{"user_name", "bob"}, {"previous", account}}));
}

TEST(UserInfoMapTest, AReplacementThatIsNotADictionaryIsRefused) {
    UserInfo::setUserInfoMap(json{{"user_name", "alice"}});
    ns::LogCapture log;
    // An array, a string and a number are each refused; the map keeps alice, and the refusal is
    // logged.
    for (const json& wrong : {json::array({"user_name"}), json("user_name"), json(1)}) {
        UserInfo::setUserInfoMap(wrong);
        EXPECT_EQ(*UserInfo::getUserInfoMap(), (json{{"user_name", "alice"}}));
    }
    EXPECT_TRUE(log.contains("refused"));
}

TEST(UserInfoMapTest, EntriesReadInTheirTextForm) {
    UserInfo::setUserInfoMap(json{{"text", "1"}, {"number", 1}, {"yes", true}, {"no", false}, {"null", nullptr},
                                  {"object", json::object()}});
    struct Case {
        std::string key;
        std::optional<std::string> text;
    };
    // Non-string values read as text: true is "1", false is "0", null is "<null>", an empty object
    // is "{}"; a missing key gives no value.
    const std::vector<Case> cases{{"text", "1"}, {"number", "1"},    {"yes", "1"},           {"no", "0"},
                                  {"null", "<null>"}, {"object", "{}"}, {"missing", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(UserInfo::getUserInfoText(c.key), c.text) << c.key;
}

class DeviceFileUdidTest : public ::testing::Test {
protected:
    DeviceFileUdidTest() { ns::Sandbox::shared().setHome(home.path()); }

    testing_support::TemporaryFolder home;
};

TEST_F(DeviceFileUdidTest, TheDeviceFilesIdElseABlank) {
    // With no file the result is a single space, not an empty string.
    EXPECT_EQ(UserInfo::getDeviceFileUdid(), " ");
    // Writes devid.plist as an XML property list into the sandbox library; the id is read from the
    // inner DEVID key of the outer DEVID dictionary.
    std::ofstream(ns::Sandbox::shared().library() / "devid.plist")
        << ns::PropertyList::serialize(json{{"DEVID", {{"DEVID", "abc"}}}},
                                       ns::PropertyList::Format::Xml)
               .bytes;
    EXPECT_EQ(UserInfo::getDeviceFileUdid(), "abc");
}

TEST(UserInfoDeviceTest, MacAddressOfThisMachineIsWellFormedOrEmptyAndLogged) {
    ns::LogCapture log;
    auto mac = UserInfo::macaddress();
    if (mac.empty()) {
        EXPECT_TRUE(log.contains("MAC address"));
    } else {
        // A non-empty address is six upper-case hex pairs joined by dashes; an empty one must have
        // been logged.
        EXPECT_THAT(mac, testing::MatchesRegex("([0-9A-F]{2}-){5}[0-9A-F]{2}"));
    }
}

class DeviceSystemTest : public ::testing::Test {
protected:
    DeviceSystemTest() { ns::Sandbox::shared().setHome(home.path()); }
    // Resets the shared device so a version set here does not carry into other tests.
    ~DeviceSystemTest() override { ui::Device::current().reset(); }

    testing_support::TemporaryFolder home;
    // Pins the UUID source so the advertising identifier compared below is fixed.
    ns::Uuid::ScopedSource fixedUuid{[] { return ns::Uuid::Bytes{0x6f, 0x96, 0x19, 0xff, 0x8b, 0x86, 0xd0, 0x11,
                                                                 0xb4, 0x2d, 0x00, 0xc0, 0x4f, 0xc9, 0x64, 0xff}; }};
};

TEST_F(DeviceSystemTest, VerIsTheFirstCharacterOfTheSystemVersion) {
    struct Case {
        std::string version;
        std::string ver;
    };
    // Only the first character is kept, so "10.0" gives "1"; an empty version gives "".
    const std::vector<Case> cases{{"6.1.3", "6"}, {"7.0.4", "7"}, {"7.1", "7"}, {"8.1", "8"},
                                  {"10.0", "1"},  {"5.1", "5"},   {"", ""}};
    for (const auto& c : cases) {
        ui::Device::current().setSystemVersion(c.version);
        EXPECT_EQ(UserInfo::systemVersionInitial(), c.ver) << c.version;
    }
}

TEST_F(DeviceSystemTest, AdvertisingIdentifierFollowsTheDevicesSystemVersion) {
    ui::Device::current().setSystemVersion("7.0.4");
    // At 7.0.4 the identifier is the pinned UUID in upper-case hyphenated form; at 8.1 it is
    // empty.
    EXPECT_EQ(UserInfo::getDeviceIDFA(), "6F9619FF-8B86-4011-B42D-00C04FC964FF");
    ui::Device::current().setSystemVersion("8.1");
    EXPECT_EQ(UserInfo::getDeviceIDFA(), "");
}

}  // namespace
