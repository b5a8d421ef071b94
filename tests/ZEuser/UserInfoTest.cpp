#include "libs/ZEuser/UserInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Uuid.h"
#include "platform/ui/Device.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(UserInfoMapTest, ThereIsNoMapBeforeTheFirstReplacement) {
    // A fresh process: this binary's other tests replace the map.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(UserInfo::getUserInfoMap() == nullptr && !UserInfo::getUserInfoText("user_name") ? 0 : 1),
                testing::ExitedWithCode(0), "");
}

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
    UserInfo::setUserInfoMap(*UserInfo::getUserInfoMap());
    EXPECT_EQ(*UserInfo::getUserInfoMap(), account);

    UserInfo::setUserInfoMap(json{{"user_name", "bob"}, {"previous", *UserInfo::getUserInfoMap()}});
    EXPECT_EQ(*UserInfo::getUserInfoMap(), (json{{"user_name", "bob"}, {"previous", account}}));
}

TEST(UserInfoMapTest, AReplacementThatIsNotADictionaryIsRefused) {
    UserInfo::setUserInfoMap(json{{"user_name", "alice"}});
    ns::LogCapture log;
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
    const std::vector<Case> cases{{"text", "1"}, {"number", "1"},    {"yes", "1"},           {"no", "0"},
                                  {"null", "<null>"}, {"object", "{}"}, {"missing", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(UserInfo::getUserInfoText(c.key), c.text) << c.key;
}

class DeviceFileUdidTest : public ::testing::Test {
protected:
    DeviceFileUdidTest() { ns::Sandbox::shared().setHome(home.path()); }

    void write(const fs::path& path, const std::string& content) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string plist(const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
    }
    // The store client's shared file, naming a property list by its device path.
    void writeSharedFile(const std::string& namedPath) {
        write(home.path() / "device/var/mobile/Media/iTunes_Control/iTunes/zeinfo.dat", namedPath);
    }
    void writeSharedList(const std::string& devicePath, const std::string& devid) {
        write(home.path() / "device" / fs::path(devicePath).relative_path(),
              plist("<dict><key>devid</key><string>" + devid + "</string></dict>"));
    }
    void writeLibraryList(const std::string& devid) {
        write(home.path() / "Library/devid.plist",
              plist("<dict><key>DEVID</key><dict><key>DEVID</key><string>" + devid + "</string></dict></dict>"));
    }

    testing_support::TemporaryFolder home;
};

TEST_F(DeviceFileUdidTest, WithoutFilesTheIdIsABlank) { EXPECT_EQ(UserInfo::getDeviceFileUdid(), " "); }

TEST_F(DeviceFileUdidTest, TheLibraryListAnswersWhenTheSharedFileDoesNot) {
    writeLibraryList("abc");
    EXPECT_EQ(UserInfo::getDeviceFileUdid(), "abc");
    writeLibraryList("");
    EXPECT_EQ(UserInfo::getDeviceFileUdid(), " ");
    write(home.path() / "Library/devid.plist", "not a property list");
    EXPECT_EQ(UserInfo::getDeviceFileUdid(), " ");
}

TEST_F(DeviceFileUdidTest, TheSharedFilesListComesFirstWhenItHoldsAnId) {
    writeLibraryList("fromLibrary");
    struct Case {
        std::string namedPath;
        std::optional<std::string> listedId;  // nothing: no list at the named path
        std::string expected;
    };
    const std::vector<Case> cases{
        {"/var/mobile/Library/ze/dev.plist", "fromShared", "fromShared"},
        {"/var/mobile/Library/ze/empty.plist", "", "fromLibrary"},
        {"/var/mobile/Library/ze/missing.plist", std::nullopt, "fromLibrary"},
        {"var/mobile/Library/ze/relative.plist", "relative", "fromLibrary"},
    };
    for (const auto& c : cases) {
        if (c.listedId) writeSharedList("/" + fs::path(c.namedPath).relative_path().string(), *c.listedId);
        writeSharedFile(c.namedPath);
        EXPECT_EQ(UserInfo::getDeviceFileUdid(), c.expected) << c.namedPath;
    }
}

TEST_F(DeviceFileUdidTest, APathLeavingTheSandboxIsNotRead) {
    writeLibraryList("fromLibrary");
    write(home.path() / "outside.plist", plist("<dict><key>devid</key><string>escaped</string></dict>"));
    writeSharedFile("/../outside.plist");
    EXPECT_EQ(UserInfo::getDeviceFileUdid(), "fromLibrary");
}

TEST(UserInfoDeviceTest, MacAddressBytesAreUpperCaseHexJoinedByDashes) {
    EXPECT_EQ(UserInfo::formatMacAddress({0x00, 0x1a, 0x2B, 0xc0, 0xff, 0x09}), "00-1A-2B-C0-FF-09");
    EXPECT_EQ(UserInfo::formatMacAddress({}), "00-00-00-00-00-00");
}

TEST(UserInfoDeviceTest, MacAddressOfThisMachineIsWellFormedOrEmptyAndLogged) {
    ns::LogCapture log;
    auto mac = UserInfo::macaddress();
    if (mac.empty()) {
        EXPECT_TRUE(log.contains("MAC address"));
    } else {
        EXPECT_THAT(mac, testing::MatchesRegex("([0-9A-F]{2}-){5}[0-9A-F]{2}"));
    }
}

class DeviceSystemTest : public ::testing::Test {
protected:
    DeviceSystemTest() { ns::Sandbox::shared().setHome(home.path()); }
    ~DeviceSystemTest() override { ui::Device::current().reset(); }

    testing_support::TemporaryFolder home;
    ns::Uuid::ScopedSource fixedUuid{[] { return ns::Uuid::Bytes{0x6f, 0x96, 0x19, 0xff, 0x8b, 0x86, 0xd0, 0x11,
                                                                 0xb4, 0x2d, 0x00, 0xc0, 0x4f, 0xc9, 0x64, 0xff}; }};
};

TEST_F(DeviceSystemTest, AdvertisingIdentifierOnlyOnSystemsSixAndSeven) {
    const std::string id = "6F9619FF-8B86-4011-B42D-00C04FC964FF";
    struct Case {
        std::string version;
        std::string idfa;
        std::string ver;
    };
    const std::vector<Case> cases{{"6.1.3", id, "6"}, {"7.0.4", id, "7"}, {"7.1", id, "7"}, {"8.1", "", "8"},
                                  {"10.0", "", "1"},  {"5.1", "", "5"},   {"", "", ""}};
    for (const auto& c : cases) {
        ui::Device::current().setSystemVersion(c.version);
        EXPECT_EQ(UserInfo::getDeviceIDFA(), c.idfa) << c.version;
        EXPECT_EQ(UserInfo::systemVersionInitial(), c.ver) << c.version;
    }
}

TEST_F(DeviceSystemTest, AdvertisingIdentifierIsMadeOnceAndKeptPrivately) {
    const auto kept = home.path() / "Library/advertising-identifier";
    ui::Device::current().setSystemVersion("7.0");
    const std::string earlier = "0A1B2C3D-0000-4000-8000-000000000001";
    fs::create_directories(kept.parent_path());
    std::ofstream(kept) << earlier;
    EXPECT_EQ(UserInfo::getDeviceIDFA(), earlier);

    fs::remove(kept);
    auto made = UserInfo::getDeviceIDFA();
    EXPECT_EQ(made, "6F9619FF-8B86-4011-B42D-00C04FC964FF");
    std::ifstream file(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), made);
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
