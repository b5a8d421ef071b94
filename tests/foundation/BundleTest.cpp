/*
 * Tests how ns::Bundle reads property lists from its root folder: the info dictionary, named lists
 * and localized strings. A helper writes XML lists from a dictionary body, and the fixture gives
 * each test an empty temporary root. Missing, malformed or outside lists come back empty or
 * absent, and the unreadable ones are logged by file name.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "tests/support/BadPropertyLists.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using nlohmann::json;

// Wraps the body in an XML plist with a root dict, making the folder first, so tests write only
// keys and values.
void write(const std::filesystem::path& file, const std::string& dictionaryBody) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>)"
                        << dictionaryBody << "</dict></plist>";
}

class BundleTest : public testing::Test {
protected:
    // The bundle reads from the empty temporary folder, so each test starts with no Info.plist.
    BundleTest() { bundle_.setRoot(folder_.path()); }

    testing_support::TemporaryFolder folder_;
    ns::Bundle bundle_;
};

TEST_F(BundleTest, ReadsTheInfoDictionary) {
    write(folder_.path() / "Info.plist",
          "<key>CFBundleIdentifier</key><string>com.example.game</string>"
          "<key>CFBundleVersion</key><string>1.0.2</string>"
          "<key>UIDeviceFamily</key><array><integer>1</integer><integer>2</integer></array>");
    EXPECT_EQ(bundle_.bundleIdentifier(), "com.example.game");
    EXPECT_EQ(bundle_.objectForInfoDictionaryKey("CFBundleVersion"), "1.0.2");
    // An array of integers comes back as a JSON array of those integers.
    EXPECT_EQ(bundle_.objectForInfoDictionaryKey("UIDeviceFamily"), json::array({1, 2}));
    // A key that is not there gives a null JSON value.
    EXPECT_TRUE(bundle_.objectForInfoDictionaryKey("Missing").is_null());
    EXPECT_EQ(bundle_.infoDictionary().size(), 3u);
}

TEST_F(BundleTest, MissingOrBrokenInfoGivesAnEmptyDictionary) {
    // With no Info.plist at all: an empty object and no identifier.
    EXPECT_EQ(bundle_.infoDictionary(), json::object());
    EXPECT_FALSE(bundle_.bundleIdentifier().has_value());

    // A truncated list is logged by its file name and reads as an empty dictionary.
    std::ofstream(folder_.path() / "Info.plist") << "<plist><dict><key>";
    ns::LogCapture log;
    EXPECT_EQ(bundle_.infoDictionary(), json::object());
    EXPECT_TRUE(log.contains("unreadable property list Info.plist"));

    // An identifier that is not a string counts as none.
    write(folder_.path() / "Info.plist", "<key>CFBundleIdentifier</key><integer>7</integer>");
    EXPECT_FALSE(bundle_.bundleIdentifier().has_value());
}

// Lists that once stopped the launch read as no list at all.
TEST_F(BundleTest, BadListsAreRefused) {
    for (const auto& bad : testing_support::badPropertyLists()) {
        SCOPED_TRACE(bad.name);
        ASSERT_FALSE(bad.bytes.empty());
        // Both files get the same bytes, so the info dictionary and a named list are each checked
        // against every bad list.
        std::ofstream(folder_.path() / "Info.plist", std::ios::binary) << bad.bytes;
        std::ofstream(folder_.path() / "ZE_Channel.plist", std::ios::binary) << bad.bytes;
        ns::LogCapture log;
        // A new Bundle for each bad list, pointed at the same folder.
        ns::Bundle bundle;
        bundle.setRoot(folder_.path());
        EXPECT_EQ(bundle.infoDictionary(), json::object());
        EXPECT_FALSE(bundle.propertyList("ZE_Channel.plist").has_value());
        EXPECT_TRUE(log.contains("unreadable property list ZE_Channel.plist"));
    }
}

TEST_F(BundleTest, ReadsPropertyListsInsideTheBundleOnly) {
    write(folder_.path() / "ZE_Channel.plist", "<key>channelId</key><string>zero</string>");
    EXPECT_EQ(bundle_.propertyList("ZE_Channel.plist"), (json{{"channelId", "zero"}}));
    EXPECT_FALSE(bundle_.propertyList("Missing.plist").has_value());
    ns::LogCapture log;
    // A name that climbs out of the root with .. reads as no list.
    EXPECT_FALSE(bundle_.propertyList("../outside.plist").has_value());
}

TEST_F(BundleTest, LocalizedStringFallsBackToTheKey) {
    // The count entry maps to an integer rather than a string.
    write(folder_.path() / "Localizable.strings",
          "<key>知道了</key><string>OK</string><key>count</key><integer>3</integer>");
    write(folder_.path() / "Other.strings", "<key>开练</key><string>Train</string>");
    EXPECT_EQ(bundle_.localizedString("知道了"), "OK");
    EXPECT_EQ(bundle_.localizedString("三天没训练了～"), "三天没训练了～");
    // A value that is not a string is not used, so the key itself comes back.
    EXPECT_EQ(bundle_.localizedString("count"), "count");
    // The second argument names the table: Other reads Other.strings, and a table with no file
    // falls back to the key.
    EXPECT_EQ(bundle_.localizedString("开练", "Other"), "Train");
    EXPECT_EQ(bundle_.localizedString("开练", "Absent"), "开练");
}

}  // namespace
