// Every file the game reads at launch or from its own folder, each with hostile contents: the
// application's own program is launched twice in a fresh home (or on a bundle holding the file)
// under the X server, as a player would launch it. Each launch must draw the sign-in screen over
// the game's page and quit when its window is closed; the bad file must be set aside (or left
// unread where it is not the game's to move, or replaced by the game's own), and the good files
// beside it keep what they hold. The windows' pictures stay in build/test/launch-files/.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "libs/ZEuser/xDatabase/HistoryManage.h"
#include "platform/desktop/MainContext.h"
#include "platform/foundation/File.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/desktop/HeldDisplay.h"
#include "tests/desktop/ProgramRun.h"
#include "tests/desktop/ProgramWindow.h"
#include "tests/support/BadPropertyLists.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/HostileContents.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr double kLaunchBoundSeconds = 90;
constexpr double kQuitBoundSeconds = 30;

// Where the good files of the home lie, and what they hold.
constexpr const char* kDefaults = "Library/Preferences/com.dizuvodova.game.plist";
constexpr const char* kSavedLogins = "Documents/ZE_user.sqlite";
constexpr const char* kAdvertisingId = "Library/advertising-identifier";
constexpr const char* kDeviceIdList = "Library/devid.plist";
constexpr const char* kInstallMarker = "Library/ze_install_sign";
constexpr const char* kSharedDeviceIdFile =
    "device/var/mobile/Media/iTunes_Control/iTunes/zeinfo.dat";
constexpr const char* kReminders = "Library/LocalNotifications.json";
constexpr const char* kGuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* kKeptAdvertisingId = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
constexpr const char* kKeptDeviceIdList =
    "<plist><dict><key>DEVID</key><dict><key>DEVID</key><string>device-1</string></dict>"
    "</dict></plist>";

// The sign-in screen of a phone at scale 2 over the game's page, with the install marker of the
// good home (one sign-in button): its blue button, its empty name field, the page beside it.
bool showsSignIn(const testing_support::XWindowShot& shot) {
    return shot.shows(160, 567, 0x2b76b8) && shot.shows(700, 233, 0xffffff) &&
           shot.shows(20, 620, 0x121d28);
}

enum class Folder { Home, Bundle };

// What becomes of the bad file: moved aside to "<file>.unreadable" by the first launch, left as
// it is (not the game's to move, or never read for its contents), or replaced by what the game
// writes in its place.
enum class Outcome { SetAside, LeftAlone, Replaced };

struct HostileFile {
    Folder folder;
    std::string path;
    testing_support::HostileContents contents;  // named after the case
    Outcome outcome = Outcome::SetAside;
};

// Named in the test's output by its case, not by its bytes.
void PrintTo(const HostileFile& file, std::ostream* out) {
    *out << file.contents.name;
}

std::string badList(const std::vector<testing_support::BadPropertyList>& lists,
                    const std::string& name) {
    for (const auto& list : lists) {
        if (list.name == name) return list.bytes;
    }
    ADD_FAILURE() << "no bad list " << name;
    return {};
}

std::string binaryList(const nlohmann::json& value) {
    return ns::PropertyList::serialize(value, ns::PropertyList::Format::Binary).bytes;
}

std::string fixture(const std::string& path) {
    return ns::File::read(fs::path(DIZUVODOVA_SOURCE_DIR) / path).value_or("");
}

constexpr std::uintmax_t kHuge = std::uintmax_t{64} << 30;
const std::string kNotUtf8WithZeros("\xff\xfe\0\x80\0\xc0", 6);

std::vector<HostileFile> hostileFiles() {
    const std::string defaults = binaryList({{"NthLaunch", 3}, {"GUID", kGuid}});
    const auto row = [](const char* name, Folder folder, const char* path, std::string bytes,
                        Outcome outcome, std::uintmax_t size = 0) {
        return HostileFile{folder, path, {name, std::move(bytes), size}, outcome};
    };
    const auto home = Folder::Home;
    const auto bundle = Folder::Bundle;
    const auto aside = Outcome::SetAside;
    const auto alone = Outcome::LeftAlone;
    const auto replaced = Outcome::Replaced;
    const auto badLists = testing_support::badPropertyLists();
    const std::string sharingList = badList(badLists, "65535-references-to-one-65535-byte-string");
    return {
        row("DefaultsSharingOneStringAcrossTheirArrays", home, kDefaults,
            badList(badLists, "64-defaults-of-arrays-sharing-one-string"), aside),
        row("DefaultsCutShort", home, kDefaults, defaults.substr(0, defaults.size() / 2), aside),
        row("DefaultsWithAKeyThatIsNotUtf8", home, kDefaults,
            fixture("tests/foundation/fixtures/key-not-utf8.plist"), aside),
        row("DefaultsOfWrongTypesAndNumbersOutOfRange", home, kDefaults,
            binaryList({{"NthLaunch", 1e300},
                        {"GUID", nlohmann::json::array({1})},
                        {"soundSetting", "on"}}),
            replaced),
        row("DefaultsOf64GiB", home, kDefaults, defaults, aside, kHuge),
        row("DeviceIdListSharingOneString", home, kDeviceIdList, sharingList, alone),
        row("DeviceIdListOfWrongTypes", home, kDeviceIdList,
            binaryList({{"DEVID", {{"DEVID", {1, 2}}}}}), alone),
        row("SharedDeviceIdFileNotUtf8", home, kSharedDeviceIdFile, kNotUtf8WithZeros, alone),
        row("SharedDeviceIdFileOf64GiB", home, kSharedDeviceIdFile, "/var/mobile/a.plist", alone,
            kHuge),
        row("SavedLoginsCutShort", home, kSavedLogins,
            fixture("tests/ZEuser/fixtures/half-a-file.sqlite"), aside),
        row("SavedLoginsOfZeroBytes", home, kSavedLogins, std::string(8192, '\0'), aside),
        row("InstallMarkerNotUtf8", home, kInstallMarker, kNotUtf8WithZeros, alone),
        row("AdvertisingIdNotUtf8", home, kAdvertisingId,
            kNotUtf8WithZeros + std::string(30, '\xff'), replaced),
        row("AdvertisingIdOf64GiB", home, kAdvertisingId, kKeptAdvertisingId, replaced, kHuge),
        row("ReminderOfAWrongType", home, kReminders, R"([{"fireDate":1,"hasAction":"x"}])",
            replaced),
        row("ReminderOutOfRange", home, kReminders,
            R"([{"fireDate":1e300,"applicationIconBadgeNumber":1e300}])", replaced),
        row("RemindersOf64GiB", home, kReminders, R"([{"fireDate":1}])", aside, kHuge),
        row("WebKitDataFolderIsAFile", home, "Library/WebKit", kNotUtf8WithZeros, alone),
        row("UrlCacheFolderIsAFile", home, "Library/Caches/nsurlcache", kNotUtf8WithZeros, alone),
        row("InfoListSharingOneString", bundle, "Info.plist", sharingList, alone),
        row("ChannelListOfWrongTypes", bundle, "ZE_Channel.plist",
            binaryList({{"channelId", {1}}, {"channelName", {{"a", 1}}}}), alone),
        row("ConfigCutShortAndNotUtf8", bundle, "config.xml",
            "<widget><content src=\"" + kNotUtf8WithZeros, alone),
    };
}

class LaunchFilesTest : public ::testing::TestWithParam<HostileFile> {
protected:
    LaunchFilesTest() {
        fs::copy(fs::path(DIZUVODOVA_SOURCE_DIR) / "resources", bundle_,
                 fs::copy_options::recursive);
        writeGoodHome();
        GetParam().contents.writeTo(fileUnderTest());
    }

    fs::path fileUnderTest() const {
        return (GetParam().folder == Folder::Home ? home_ : bundle_) / GetParam().path;
    }

    static void write(const fs::path& file, const std::string& bytes) {
        testing_support::HostileContents{"good", bytes}.writeTo(file);
    }

    // Defaults with a GUID, a saved login, an advertising id, a device-id list and the install
    // marker.
    void writeGoodHome() {
        ns::UserDefaults(home_ / kDefaults).setString(kGuid, "GUID");
        ns::Sandbox::shared().setHome(home_);
        ASSERT_TRUE(HistoryManage().addLoginUser("alice", "6", "t1"));
        write(home_ / kAdvertisingId, kKeptAdvertisingId);
        write(home_ / kDeviceIdList, kKeptDeviceIdList);
        write(home_ / kInstallMarker, "sign");
    }

    // Whether the good files other than the one under test hold what they held.
    void expectGoodFilesKept() {
        const auto kept = [&](const char* path) {
            return GetParam().folder == Folder::Bundle || GetParam().path != path;
        };
        if (kept(kDefaults)) {
            EXPECT_EQ(ns::UserDefaults(home_ / kDefaults).stringForKey("GUID"), kGuid);
        }
        if (kept(kSavedLogins)) {
            ns::Sandbox::shared().setHome(home_);
            EXPECT_TRUE(HistoryManage().getLoginUserPwd("alice").has_value()) << "the saved login";
        }
        if (kept(kAdvertisingId)) {
            EXPECT_EQ(ns::File::read(home_ / kAdvertisingId), kKeptAdvertisingId);
        }
        if (kept(kDeviceIdList)) {
            EXPECT_EQ(ns::File::read(home_ / kDeviceIdList), kKeptDeviceIdList);
        }
        EXPECT_TRUE(!kept(kInstallMarker) || fs::exists(home_ / kInstallMarker));
    }

    // Launches the program, waits for the sign-in screen, closes the window and waits for the
    // program to end.
    void launchAndQuit(int launch) {
        auto environment = testing_support::ProgramRun::proxiedThrough(closedPort_.url(""));
        environment.insert(environment.end(),
                           {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (root_.path() / "no-bus").string()},
                            {"XDG_CONFIG_HOME", (root_.path() / "config").string()}});
        testing_support::ProgramRun program({"--home", home_.string(), "--bundle", bundle_.string()},
                                            environment);
        std::optional<testing_support::ProgramWindow> window;
        testing_support::XWindowShot shot;
        desktop::MainContext::runUntil(
            [&] {
                window = testing_support::ProgramWindow::find(program.processId());
                if (window) shot = window->shot();
                return program.hasEnded() || (window && showsSignIn(shot));
            },
            kLaunchBoundSeconds);
        const std::string picture =
            "launch-files/" + GetParam().contents.name + "-" + std::to_string(launch) + ".png";
        EXPECT_TRUE(shot.width() == 0 || shot.save(picture));
        ASSERT_FALSE(program.hasEnded()) << "the program ended with " << program.exitStatus();
        ASSERT_TRUE(window) << "no window";
        ASSERT_TRUE(showsSignIn(shot)) << "no sign-in screen: see build/test/" << picture;
        window->close();
        ASSERT_TRUE(
            desktop::MainContext::runUntil([&] { return program.hasEnded(); }, kQuitBoundSeconds));
        EXPECT_EQ(program.exitStatus(), 0);
    }

    testing_support::TemporaryFolder root_;
    fs::path home_ = root_.path() / "home";
    fs::path bundle_ = root_.path() / "bundle";
    testing_support::ClosedPort closedPort_;
    testing_support::HeldDisplay heldDisplay_;  // for the whole case
};

TEST_P(LaunchFilesTest, TheGameStartsTwiceWithTheBadFileSetAsideAndTheOthersKept) {
    ASSERT_TRUE(heldDisplay_.isOpen()) << "no X display";
    const fs::path file = fileUnderTest();
    const fs::path aside = file.string() + ".unreadable";
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        ASSERT_NO_FATAL_FAILURE(launchAndQuit(launch));
        switch (GetParam().outcome) {
            case Outcome::SetAside:
                EXPECT_TRUE(GetParam().contents.areHeldBy(aside)) << "set aside as it was";
                EXPECT_FALSE(fs::exists(file.string() + ".unreadable-2")) << "once only";
                break;
            case Outcome::LeftAlone:
                EXPECT_TRUE(GetParam().contents.areHeldBy(file)) << "left as it was";
                break;
            case Outcome::Replaced:
                EXPECT_FALSE(GetParam().contents.areHeldBy(file)) << "replaced";
                break;
        }
    }
    expectGoodFilesKept();
}

INSTANTIATE_TEST_SUITE_P(EveryFileReadAtLaunch, LaunchFilesTest,
                         ::testing::ValuesIn(hostileFiles()),
                         [](const auto& info) { return info.param.contents.name; });

}  // namespace
