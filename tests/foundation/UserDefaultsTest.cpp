/*
 * Tests ns::UserDefaults, a key-value store backed by a single property-list file. Set calls
 * update the in-memory values and rewrite the file as a binary property list, and a new instance
 * on the same path reads them back. The fixture gives each test a fresh temporary folder with a
 * defaults.plist path in it, and filesInFolder lists what the store left there. The cases cover
 * type conversion on read, refused values that change nothing, moving unreadable files aside,
 * clearing interrupted writes, an unwritable folder, the reader's limits, and the standard
 * instance chosen by sandbox and bundle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/File.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/BadPropertyLists.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class UserDefaultsTest : public testing::Test {
protected:
    // The names are sorted so the comparisons do not depend on the order of directory iteration.
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    testing_support::TemporaryFolder folder_;
    // This member can use folder_ because folder_ is declared first and so is initialised first.
    fs::path file_ = folder_.path() / "defaults.plist";
};

TEST_F(UserDefaultsTest, ValuesSurviveANewInstance) {
    {
        ns::UserDefaults defaults(file_);
        // integerForKey gives 0 for a missing key, so the first launch stores 1.
        EXPECT_TRUE(defaults.setInteger(defaults.integerForKey("NthLaunch") + 1, "NthLaunch"));
        EXPECT_TRUE(defaults.setString("0f8fad5b-d9cb-469f-a165-70867728950e", "GUID"));
        EXPECT_TRUE(
            defaults.setObject({{"backSound", true}, {"matchSound", false}}, "soundSetting"));
        EXPECT_TRUE(defaults.setBool(true, "flag"));
        EXPECT_TRUE(defaults.setString("gone", "temporary"));
        // The removal is persisted too: the reloaded instance finds "temporary" gone.
        EXPECT_TRUE(defaults.removeObjectForKey("temporary"));
    }
    ns::UserDefaults reloaded(file_);
    EXPECT_EQ(reloaded.integerForKey("NthLaunch"), 1);
    EXPECT_EQ(reloaded.stringForKey("GUID"), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(reloaded.dictionaryForKey("soundSetting"),
              (json{{"backSound", true}, {"matchSound", false}}));
    EXPECT_TRUE(reloaded.boolForKey("flag"));
    EXPECT_TRUE(reloaded.objectForKey("temporary").is_null());
}

TEST_F(UserDefaultsTest, ReadsConvertLikeThePlatform) {
    struct Case {
        json stored;
        std::int64_t integer;
        bool boolean;
        std::optional<std::string> text;
    };
    // A string reads as an integer from its leading digits ("12abc" gives 12, "abc" gives 0). A
    // string reads as true for YES, true or a nonzero number. Doubles truncate toward zero for
    // integerForKey, yet 0.5 still reads as true. Containers give 0, false and no string.
    const std::vector<Case> cases = {
        {"5", 5, true, "5"},
        {"12abc", 12, true, "12abc"},
        {"abc", 0, false, "abc"},
        {"YES", 0, true, "YES"},
        {"true", 0, true, "true"},
        {"no", 0, false, "no"},
        {7, 7, true, "7"},
        {2.5, 2, true, "2.5"},
        {0.5, 0, true, "0.5"},
        {true, 1, true, "1"},
        {false, 0, false, "0"},
        {json::object(), 0, false, std::nullopt},
        {json::array({1}), 0, false, std::nullopt},
    };
    ns::UserDefaults defaults(file_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        ASSERT_TRUE(defaults.setObject(c.stored, "key"));
        EXPECT_EQ(defaults.integerForKey("key"), c.integer);
        EXPECT_EQ(defaults.boolForKey("key"), c.boolean);
        EXPECT_EQ(defaults.stringForKey("key"), c.text);
    }
    // Missing keys read as 0, false and no string. dictionaryForKey returns nothing for "key"
    // because its last stored value is an array.
    EXPECT_EQ(defaults.integerForKey("absent"), 0);
    EXPECT_FALSE(defaults.boolForKey("absent"));
    EXPECT_FALSE(defaults.stringForKey("absent").has_value());
    EXPECT_FALSE(defaults.dictionaryForKey("key").has_value());
}

TEST_F(UserDefaultsTest, RefusedValueChangesNothing) {
    ns::UserDefaults defaults(file_);
    ASSERT_TRUE(defaults.setString("kept", "GUID"));
    ns::LogCapture log;
    // A null, whether nested or as the whole value, has no property-list form. Both calls return
    // false and leave the stored values as they were.
    EXPECT_FALSE(defaults.setObject({{"backSound", nullptr}}, "soundSetting"));
    EXPECT_FALSE(defaults.setObject(nullptr, "GUID"));
    EXPECT_TRUE(log.contains("refused"));
    EXPECT_EQ(defaults.stringForKey("GUID"), "kept");
    EXPECT_TRUE(defaults.objectForKey("soundSetting").is_null());
    // A fresh instance still reads "kept", so the file was not rewritten with anything else.
    EXPECT_EQ(ns::UserDefaults(file_).stringForKey("GUID"), "kept");
}

TEST_F(UserDefaultsTest, WritesABinaryPropertyListAndLeavesNoTemporaryFile) {
    ns::UserDefaults defaults(file_);
    // Each write goes through a temporary file, yet only defaults.plist remains afterwards.
    for (int launch = 1; launch <= 3; ++launch) defaults.setInteger(launch, "NthLaunch");
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"defaults.plist"});
    const auto bytes = ns::File::read(file_).value_or("");
    // "bplist00" is the binary property-list header. The file must be owner read-write only.
    EXPECT_EQ(bytes.substr(0, 8), "bplist00");
    EXPECT_EQ(ns::PropertyList::parse(bytes), (json{{"NthLaunch", 3}}));
    EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(UserDefaultsTest, UnreadableFileIsKeptAsideAndReplaced) {
    // Each temporary ofstream writes and closes within its own statement, so the files are
    // complete before UserDefaults opens them.
    std::ofstream(file_) << "half a file";
    std::ofstream(folder_.path() / "defaults.plist.unreadable") << "an earlier one";
    ns::LogCapture log;
    ns::UserDefaults defaults(file_);
    EXPECT_TRUE(log.contains("unreadable"));
    EXPECT_EQ(defaults.integerForKey("NthLaunch"), 0);
    EXPECT_TRUE(defaults.setInteger(1, "NthLaunch"));
    // The unreadable file is renamed, not overwritten. ".unreadable" is already taken, so the file
    // goes to ".unreadable-2", and a fresh file holds the new value.
    EXPECT_EQ(filesInFolder(),
              (std::vector<std::string>{"defaults.plist", "defaults.plist.unreadable",
                                        "defaults.plist.unreadable-2"}));
    EXPECT_EQ(ns::File::read(folder_.path() / "defaults.plist.unreadable-2"), "half a file");
    EXPECT_EQ(ns::UserDefaults(file_).integerForKey("NthLaunch"), 1);
}

TEST_F(UserDefaultsTest, FileHoldingNoDictionaryIsKeptAside) {
    // A well-formed list whose root is an array rather than a dictionary is also moved aside.
    std::ofstream(file_)
        << ns::PropertyList::serialize(json::array({1}), ns::PropertyList::Format::Xml).bytes;
    ns::LogCapture log;
    ns::UserDefaults defaults(file_);
    EXPECT_TRUE(fs::exists(folder_.path() / "defaults.plist.unreadable"));
    EXPECT_TRUE(defaults.objectForKey("0").is_null());
}

// Files that once stopped every launch, or loaded values that could never be written back.
TEST_F(UserDefaultsTest, FilesOfBadBytesAreKeptAsideAndTheNextLaunchCountsOn) {
    for (const auto& bad : testing_support::badPropertyLists()) {
        SCOPED_TRACE(bad.name);
        ASSERT_FALSE(bad.bytes.empty());
        std::ofstream(file_, std::ios::binary) << bad.bytes;
        ns::LogCapture log;
        // Two launches per bad file: the first moves it aside and writes 1, and the second must
        // read that 1 back from the new file.
        for (std::int64_t launch = 1; launch <= 2; ++launch) {
            ns::UserDefaults defaults(file_);
            EXPECT_EQ(defaults.integerForKey("NthLaunch"), launch - 1);
            EXPECT_TRUE(defaults.setInteger(launch, "NthLaunch"));
        }
        EXPECT_TRUE(log.contains("unreadable"));
        // The moved-aside copy matches the bad input byte for byte. It is deleted so the next
        // case's copy is not given a numbered name.
        EXPECT_EQ(ns::File::read(folder_.path() / "defaults.plist.unreadable"), bad.bytes);
        fs::remove(folder_.path() / "defaults.plist.unreadable");
    }
}

TEST_F(UserDefaultsTest, TextsThatAreNotUtf8OrHoldAZeroByteAreRefused) {
    ns::UserDefaults defaults(file_);
    ASSERT_TRUE(defaults.setString("0f8fad5b-d9cb-469f-a165-70867728950e", "GUID"));
    ns::LogCapture log;
    EXPECT_FALSE(defaults.setString("\xb7", "GUID"));
    EXPECT_FALSE(defaults.setString(std::string("a\0b", 3), "GUID"));
    // Keys are checked as well as values. Each refusal leaves the memory and the file untouched,
    // so the reloaded instance still reads the GUID and can write again.
    EXPECT_FALSE(defaults.setInteger(1, "\xb7"));
    EXPECT_FALSE(defaults.setObject({{"\xff", true}}, "soundSetting"));
    EXPECT_TRUE(log.contains("refused"));
    EXPECT_EQ(defaults.stringForKey("GUID"), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_TRUE(defaults.objectForKey("soundSetting").is_null());
    ns::UserDefaults reloaded(file_);
    EXPECT_EQ(reloaded.stringForKey("GUID"), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_TRUE(reloaded.setInteger(1, "NthLaunch"));
}

TEST_F(UserDefaultsTest, TemporariesLeftByAnInterruptedWriteAreRemovedOnLoading) {
    // Only names made of "defaults.plist." plus exactly six letters or digits count as leftover
    // temporaries. Shorter names, names with a hyphen, the ".unreadable" copy and another file's
    // temporaries are kept, and the log reports the two removed.
    const std::vector<std::string> kept = {"defaults.plist.unreadable", "defaults.plist.Ab1",
                                           "defaults.plist.Ab1-2x", "other.plist.Ab12Cd"};
    for (const auto& name : kept) std::ofstream(folder_.path() / name) << "kept";
    for (const auto& name : {"defaults.plist.Ab12Cd", "defaults.plist.zz99ZZ"}) {
        std::ofstream(folder_.path() / name) << "half a write";
    }
    ns::LogCapture log;
    ns::UserDefaults defaults(file_);
    auto expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesInFolder(), expected);
    EXPECT_TRUE(log.contains("removed 2"));
}

TEST_F(UserDefaultsTest, UnwritableFolderIsReportedButTheValueIsHeld) {
    const auto blocked = folder_.path() / "blocked";
    // A plain file where the folder should be makes every write fail.
    std::ofstream(blocked) << "a file where the folder should be";
    ns::LogCapture log;
    ns::UserDefaults defaults(blocked / "defaults.plist");
    EXPECT_FALSE(defaults.setInteger(4, "NthLaunch"));
    EXPECT_TRUE(log.contains("cannot"));
    // The failed write still updates the in-memory value.
    EXPECT_EQ(defaults.integerForKey("NthLaunch"), 4);
}

// Defaults written by the game itself that hold exactly as much as a list may: a new key (the
// launch count every launch adds) would take them past a reader's limits. The file stays as it
// was and the next launch reads every value; the new value is held for the run only.
TEST_F(UserDefaultsTest, DefaultsAtTheLimitsKeepWhatTheyHoldWhenANewKeyWouldPassThem) {
    const std::string kGuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    // The root, the GUID and the filler list with its members: `values` values; the keys
    // "GUID" and "filler", the GUID and the filler's one string: `textBytes` bytes.
    const auto filler = [&](std::size_t values, std::size_t textBytes) {
        json list(std::vector<bool>(values - 4, true));
        // For the text case, the 4 and 6 subtracted are the lengths of "GUID" and "filler", so
        // with kMaxTextBytes the string takes exactly the text budget that is left.
        list.push_back(std::string(textBytes - 4 - 6 - kGuid.size(), 's'));
        return list;
    };
    struct Case {
        std::string name;
        json filler;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"values at the limit", filler(ns::PropertyList::kMaxValues, 1000), "more values"},
        {"text at the limit", filler(10, ns::PropertyList::kMaxTextBytes), "more text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from no file makes each case write its own.
        fs::remove(file_);
        {
            ns::UserDefaults writer(file_);
            ASSERT_TRUE(writer.setString(kGuid, "GUID"));
            ASSERT_TRUE(writer.setObject(c.filler, "filler"));
        }
        // The bytes written here are the baseline that no later launch may change.
        const auto written = ns::File::read(file_);
        for (int launch = 1; launch <= 2; ++launch) {
            SCOPED_TRACE("launch " + std::to_string(launch));
            ns::LogCapture log;
            ns::UserDefaults defaults(file_);
            EXPECT_EQ(defaults.stringForKey("GUID"), kGuid);
            EXPECT_TRUE(defaults.objectForKey("filler") == c.filler);  // megabytes: not printed
            // setInteger returns false because the write would pass a limit, yet this instance
            // still reads the value. Each launch starts again from the unchanged file, which is
            // why the expected value is launch and not a running count.
            EXPECT_FALSE(defaults.setInteger(launch, "NthLaunch"));
            EXPECT_TRUE(log.contains(c.logged));
            EXPECT_TRUE(log.contains("\"NthLaunch\" is held for this run only"));
            EXPECT_EQ(defaults.integerForKey("NthLaunch"), launch);
            // A value without a property-list form is still refused outright.
            EXPECT_FALSE(defaults.setString("\xb7", "GUID"));
            EXPECT_EQ(defaults.stringForKey("GUID"), kGuid);
            EXPECT_TRUE(ns::File::read(file_) == written);
        }
        // Neither case leaves a temporary or a moved-aside file behind.
        EXPECT_EQ(filesInFolder(), std::vector<std::string>{"defaults.plist"});
    }
}

TEST_F(UserDefaultsTest, StandardFollowsTheSandboxAndBundleIdentifier) {
    testing_support::TemporaryFolder bundle;
    // A minimal Info.plist whose bundle identifier names the preferences file.
    std::ofstream(bundle.path() / "Info.plist")
        << ns::PropertyList::serialize({{"CFBundleIdentifier", "com.example.game"}},
                                       ns::PropertyList::Format::Xml)
               .bytes;
    const auto previousRoot = ns::Bundle::main().root();
    ns::Bundle::main().setRoot(bundle.path());
    ns::Sandbox::shared().setHome(folder_.path() / "first");
    ns::UserDefaults& first = ns::UserDefaults::standard();
    first.setInteger(1, "NthLaunch");
    // The standard store lives at home/Library/Preferences/<identifier>.plist and is created by
    // the first write.
    EXPECT_TRUE(fs::exists(folder_.path() / "first/Library/Preferences/com.example.game.plist"));

    ns::Sandbox::shared().setHome(folder_.path() / "second");
    ns::UserDefaults& second = ns::UserDefaults::standard();
    // standard() returns the same object each time, but after the home changes it reads from the
    // new home, where nothing is stored yet.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.integerForKey("NthLaunch"), 0);
    // The bundle root is restored so later tests see the one they started with.
    ns::Bundle::main().setRoot(previousRoot);
}

}  // namespace
