#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>

#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using nlohmann::json;
using Format = ns::PropertyList::Format;

const json kSample = {
    {"NthLaunch", 3},
    {"GUID", "0f8fad5b-d9cb-469f-a165-70867728950e"},
    {"soundSetting", {{"backSound", true}, {"matchSound", false}}},
    {"volume", 0.75},
    {"negative", -5},
    {"largest", std::numeric_limits<std::int64_t>::max()},
    {"list", json::array({"金币", json::array(), json::object()})},
    {"escaped", "<a & \"b\">"},
};

TEST(PropertyList, ValuesSurviveBothFormats) {
    for (const auto format : {Format::Binary, Format::Xml}) {
        const auto bytes = ns::PropertyList::serialize(kSample, format);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(ns::PropertyList::parse(*bytes), kSample);
    }
}

TEST(PropertyList, RefusesValuesWithoutAPropertyListForm) {
    ns::LogCapture log;
    const std::vector<json> refused = {
        {{"a", 1}, {"b", nullptr}},
        json::array({1, nullptr}),
        {{"text", std::string("a\0b", 3)}},
        {{std::string("k\0", 2), 1}},
        {{"huge", std::numeric_limits<std::uint64_t>::max()}},
    };
    for (const auto& value : refused) {
        EXPECT_FALSE(ns::PropertyList::serialize(value, Format::Binary).has_value())
            << value.dump();
    }
    EXPECT_TRUE(log.contains("refused"));
}

TEST(PropertyList, ReadsFilesAndRejectsWhatIsNoPropertyList) {
    testing_support::TemporaryFolder folder;
    const auto file = folder.path() / "Info.plist";
    std::ofstream(file) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>CFBundleVersion</key><string>1.0.2</string>
<key>when</key><date>2013-01-01T00:00:00Z</date>
<key>blob</key><data>AAEC</data>
</dict></plist>)";
    ns::LogCapture log;
    EXPECT_EQ(ns::PropertyList::read(file), (json{{"CFBundleVersion", "1.0.2"}}));
    EXPECT_TRUE(log.contains("skipped"));

    EXPECT_FALSE(ns::PropertyList::read(folder.path() / "missing.plist").has_value());
    for (const std::string bytes : {"", "not a plist", "{\"a\":1}", "bplist00\x01\x02"}) {
        EXPECT_FALSE(ns::PropertyList::parse(bytes).has_value()) << bytes;
    }
}

}  // namespace
