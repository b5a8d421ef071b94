#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <vector>

#include "platform/foundation/File.h"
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

json nestedArrays(std::size_t depth) {
    json value = json::array();
    for (std::size_t level = 1; level < depth; ++level) value = json::array({std::move(value)});
    return value;
}

// A binary list of `depth` arrays, each holding the next; the innermost refers back to
// `innermostRefersTo` when given (a loop), else is empty. Written by hand: no writer makes it.
std::string binaryNestedArrays(std::uint32_t depth,
                               std::optional<std::uint32_t> innermostRefersTo) {
    auto bigEndian32 = [](std::uint32_t n) {
        return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16),
                           static_cast<char>(n >> 8), static_cast<char>(n)};
    };
    std::string bytes = "bplist00";
    std::string offsets;
    for (std::uint32_t object = 0; object < depth; ++object) {
        offsets += bigEndian32(static_cast<std::uint32_t>(bytes.size()));
        const bool innermost = object + 1 == depth;
        if (innermost && !innermostRefersTo) {
            bytes += '\xA0';
        } else {
            bytes += '\xA1' + bigEndian32(innermost ? *innermostRefersTo : object + 1);
        }
    }
    const auto tableStart = static_cast<std::uint32_t>(bytes.size());
    bytes += offsets;
    bytes += std::string(6, '\0') + "\x04\x04";
    for (const std::uint32_t field : {depth, 0u, tableStart}) {
        bytes += std::string(4, '\0') + bigEndian32(field);
    }
    return bytes;
}

std::string xmlNestedArrays(std::size_t depth) {
    std::string open, close;
    for (std::size_t level = 0; level < depth; ++level) {
        open += "<array>";
        close += "</array>";
    }
    return "<plist version=\"1.0\">" + open + "<array/>" + close + "</plist>";
}

std::string fixture(const std::string& name) {
    return ns::File::read(std::string(DIZUVODOVA_SOURCE_DIR) + "/tests/foundation/fixtures/" + name)
        .value_or("");
}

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
        {{"text", "\xb7"}},
        {{"\xc0\xaf", 1}},
        {{"surrogate", "\xed\xa0\x80"}},
        nestedArrays(ns::PropertyList::kMaxDepth + 1),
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

// Each of these once crashed the reader or loaded a value that could not be written back.
TEST(PropertyList, RefusesListsItsWriterCouldNotStoreAgain) {
    struct Case {
        std::string name;
        std::string bytes;
        std::string logged;
    };
    constexpr std::uint32_t kDeep = 100000;
    const std::vector<Case> cases = {
        {"binary key holding U+0000", fixture("key-with-zero-byte.plist"), "zero byte"},
        {"binary string holding U+0000", fixture("string-with-zero-byte.plist"), "zero byte"},
        {"XML key not UTF-8", fixture("key-not-utf8.plist"), "not UTF-8"},
        {"XML string holding a zero byte",
         std::string("<plist><dict><key>k</key><string>a\0b</string></dict></plist>", 60),
         "zero byte"},
        {"XML string with an escaped lone surrogate",
         "<plist><dict><key>k</key><string>&#xD800;</string></dict></plist>", "not UTF-8"},
        {"binary arrays nested 100,000 deep", binaryNestedArrays(kDeep, std::nullopt), "too deep"},
        {"XML arrays nested 100,000 deep", xmlNestedArrays(kDeep), "too deep"},
        {"binary array holding itself", binaryNestedArrays(1, 0), "too deep"},
        {"binary arrays in a loop", binaryNestedArrays(3, 1), "too deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ns::LogCapture log;
        EXPECT_FALSE(ns::PropertyList::parse(c.bytes).has_value());
        EXPECT_TRUE(log.contains(c.logged));
    }
}

TEST(PropertyList, NestingUpToTheLimitIsReadInBothFormats) {
    constexpr auto kLimit = static_cast<std::uint32_t>(ns::PropertyList::kMaxDepth);
    EXPECT_EQ(ns::PropertyList::parse(binaryNestedArrays(kLimit, std::nullopt)),
              nestedArrays(kLimit));
    EXPECT_EQ(ns::PropertyList::parse(xmlNestedArrays(kLimit - 1)), nestedArrays(kLimit));
    for (const auto format : {Format::Binary, Format::Xml}) {
        const auto bytes = ns::PropertyList::serialize(nestedArrays(kLimit), format);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(ns::PropertyList::parse(*bytes), nestedArrays(kLimit));
    }
    ns::LogCapture log;
    EXPECT_FALSE(ns::PropertyList::parse(binaryNestedArrays(kLimit + 1, std::nullopt)));
    EXPECT_FALSE(ns::PropertyList::parse(xmlNestedArrays(kLimit)));
}

}  // namespace
