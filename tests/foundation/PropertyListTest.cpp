#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "platform/foundation/File.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "tests/support/BinaryPropertyListBuilder.h"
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
    testing_support::BinaryPropertyListBuilder list;
    for (std::uint32_t object = 0; object + 1 < depth; ++object) list.array({object + 1});
    list.array(innermostRefersTo ? std::vector{*innermostRefersTo} : std::vector<std::uint32_t>{});
    return list.bytes(0);
}

std::string xmlNestedArrays(std::size_t depth) {
    std::string open, close;
    for (std::size_t level = 0; level < depth; ++level) {
        open += "<array>";
        close += "</array>";
    }
    return "<plist version=\"1.0\">" + open + "<array/>" + close + "</plist>";
}

// Counts the bytes pugixml asks for while it lives; pugixml's own function again after.
class PugixmlAllocations {
public:
    PugixmlAllocations() {
        bytes_ = 0;
        allocate_ = pugi::get_memory_allocation_function();
        pugi::set_memory_management_functions(&counted, pugi::get_memory_deallocation_function());
    }
    ~PugixmlAllocations() {
        pugi::set_memory_management_functions(allocate_, pugi::get_memory_deallocation_function());
    }
    PugixmlAllocations(const PugixmlAllocations&) = delete;
    PugixmlAllocations& operator=(const PugixmlAllocations&) = delete;

    std::size_t bytes() const { return bytes_; }

private:
    static void* counted(std::size_t size) {
        bytes_ += size;
        return allocate_(size);
    }

    static inline std::size_t bytes_ = 0;
    static inline pugi::allocation_function allocate_ = nullptr;
};

std::string fixture(const std::string& name) {
    return ns::File::read(std::string(DIZUVODOVA_SOURCE_DIR) + "/tests/foundation/fixtures/" + name)
        .value_or("");
}

TEST(PropertyList, ValuesSurviveBothFormats) {
    for (const auto format : {Format::Binary, Format::Xml}) {
        const auto written = ns::PropertyList::serialize(kSample, format);
        ASSERT_EQ(written.outcome, ns::PropertyList::Serialized::Outcome::Written);
        EXPECT_EQ(ns::PropertyList::parse(written.bytes), kSample);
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
        EXPECT_EQ(ns::PropertyList::serialize(value, Format::Binary).outcome,
                  ns::PropertyList::Serialized::Outcome::NoPropertyListForm)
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
        {"binary UTF-16 key holding U+0000 behind a 16-byte count",
         std::string("bplist00\xD1\x01\x02\x6F\x14", 13) + std::string(15, '\0') +
             std::string("\x01\x00\x00\x09\x08\x0B\x1F", 7) + std::string(6, '\0') + "\x01\x01" +
             std::string(7, '\0') + "\x03" + std::string(15, '\0') + " ",
         "zero byte"},
        {"XML key holding U+0000 as a reference",
         "<plist><dict><key>a&#0;</key><true/></dict></plist>", "zero byte"},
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

// A list within the limits fits in kMaxFileBytes; a larger file is refused before it is read,
// however large it claims to be.
TEST(PropertyList, FilesLargerThanAnyListWithinTheLimitsAreRefusedUnread) {
    testing_support::TemporaryFolder folder;
    const auto file = folder.path() / "defaults.plist";
    const std::string list = "<plist><true/></plist>";
    const auto padded = [&](std::size_t size) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << list << std::string(size - list.size(), ' ');
    };
    padded(ns::PropertyList::kMaxFileBytes);
    EXPECT_EQ(ns::PropertyList::read(file), json(true));

    padded(ns::PropertyList::kMaxFileBytes + 1);
    ns::LogCapture log;
    EXPECT_FALSE(ns::PropertyList::read(file).has_value());
    EXPECT_TRUE(log.contains("is larger than 33554432 bytes, not read"));
    std::filesystem::resize_file(file, std::uintmax_t{64} << 30);  // sparse: 64 GiB of zeros
    EXPECT_FALSE(ns::PropertyList::read(file).has_value());
}

TEST(PropertyList, NestingUpToTheLimitIsReadInBothFormats) {
    constexpr auto kLimit = static_cast<std::uint32_t>(ns::PropertyList::kMaxDepth);
    EXPECT_EQ(ns::PropertyList::parse(binaryNestedArrays(kLimit, std::nullopt)),
              nestedArrays(kLimit));
    EXPECT_EQ(ns::PropertyList::parse(xmlNestedArrays(kLimit - 1)), nestedArrays(kLimit));
    for (const auto format : {Format::Binary, Format::Xml}) {
        const auto written = ns::PropertyList::serialize(nestedArrays(kLimit), format);
        ASSERT_EQ(written.outcome, ns::PropertyList::Serialized::Outcome::Written);
        EXPECT_EQ(ns::PropertyList::parse(written.bytes), nestedArrays(kLimit));
    }
    ns::LogCapture log;
    EXPECT_FALSE(ns::PropertyList::parse(binaryNestedArrays(kLimit + 1, std::nullopt)));
    EXPECT_FALSE(ns::PropertyList::parse(xmlNestedArrays(kLimit)));
}

// A binary list's references may share one object; each reference counts as what it reads as.
// Up to the limits a list is read whole, one past either it is refused, whatever its size.
TEST(PropertyList, SharedObjectsCountAtEveryReferenceAgainstTheLimits) {
    using Builder = testing_support::BinaryPropertyListBuilder;
    using Index = Builder::Index;
    constexpr std::size_t kLength = 4096;
    constexpr std::size_t kCopies = ns::PropertyList::kMaxTextBytes / kLength;
    const std::string text(kLength, 't');
    // The root array, `copies` references to one string of kLength bytes, and `more` members.
    const auto sharedText = [&](std::size_t copies, std::vector<std::string> more) {
        Builder list;
        std::vector<Index> members(copies, list.string(text));
        for (const auto& member : more) members.push_back(list.string(member));
        return list.bytes(list.array(members));
    };
    // The root array and references to one integer: `values` in all.
    const auto sharedInteger = [](std::size_t values) {
        Builder list;
        return list.bytes(list.array(std::vector<Index>(values - 1, list.integer(7))));
    };
    // One dictionary whose members all share one key: it keeps one member, but the key is read
    // at each of them.
    const auto sharedKey = [](std::size_t members, std::size_t length, bool dates) {
        Builder list;
        const Index key = list.string(std::string(length, 'k'));
        const Index value = dates ? list.date() : list.integer(1);
        return list.bytes(
            list.dictionary(std::vector<std::pair<Index, Index>>(members, {key, value})));
    };
    const std::string xmlTrue = "<true/>";
    // `count` times the member, then the last one.
    const auto xmlArray = [](std::size_t count, const std::string& member,
                             const std::string& last) {
        std::string members;
        for (std::size_t n = 0; n < count; ++n) members += member;
        return "<plist><array>" + members + last + "</array></plist>";
    };
    const std::string xmlText = "<string>" + text + "</string>";

    struct Case {
        std::string name;
        std::string bytes;
        std::optional<json> read;  // nothing: refused
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"binary text at the limit", sharedText(kCopies, {}),
         json(std::vector<std::string>(kCopies, text)), ""},
        {"binary text one byte past it", sharedText(kCopies, {"x"}), std::nullopt, "more text"},
        {"binary values at the limit", sharedInteger(ns::PropertyList::kMaxValues),
         json(std::vector<int>(ns::PropertyList::kMaxValues - 1, 7)), ""},
        {"binary values one past it", sharedInteger(ns::PropertyList::kMaxValues + 1), std::nullopt,
         "more values"},
        {"binary key shared by members", sharedKey(kCopies + 1, kLength, false), std::nullopt,
         "more text"},
        {"binary key shared by members whose values are skipped",
         sharedKey(kCopies + 1, kLength, true), std::nullopt, "more text"},
        {"binary short key shared by members", sharedKey(ns::PropertyList::kMaxValues, 1, false),
         std::nullopt, "more values"},
        {"XML text at the limit", xmlArray(kCopies, xmlText, ""),
         json(std::vector<std::string>(kCopies, text)), ""},
        {"XML text one byte past it", xmlArray(kCopies, xmlText, "<string>x</string>"),
         std::nullopt, "more text"},
        {"XML values one past the limit", xmlArray(ns::PropertyList::kMaxValues, xmlTrue, ""),
         std::nullopt, "more values"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ns::LogCapture log;
        const auto read = ns::PropertyList::parse(c.bytes);
        // Compared whole but not printed: they are megabytes.
        EXPECT_EQ(read.has_value(), c.read.has_value());
        EXPECT_TRUE(read == c.read);
        EXPECT_TRUE(c.logged.empty() || log.contains(c.logged));
    }
}

// Whatever the writer writes, the readers read back whole: it counts values and text as they do
// (every value, containers and the root included; every key and string, not numbers), and
// refuses a value past either limit, in both formats. A value that also holds what has no
// property-list form is refused for that: the caller may not keep it at all.
TEST(PropertyList, WritesUpToTheLimitsAndRefusesOnePastThem) {
    using Outcome = ns::PropertyList::Serialized::Outcome;
    constexpr std::size_t kValues = ns::PropertyList::kMaxValues;
    constexpr std::size_t kText = ns::PropertyList::kMaxTextBytes;
    const std::string page(4096, 't');
    // `members` integers under keys of 7 bytes; with the root, members + 1 values. In XML each
    // member is four tags, as many as any value of a list may take.
    const auto integers = [](std::size_t members) {
        json dictionary = json::object();
        for (std::size_t n = 0; n < members; ++n) dictionary[std::to_string(1'000'000 + n)] = n;
        return dictionary;
    };
    // `bytes` of text, half of them in a key.
    const auto keyAndString = [](std::size_t bytes) {
        return json{{std::string(bytes / 2, 'k'), std::string(bytes - bytes / 2, 's')}};
    };
    json pastTheLimitsWithANull(std::vector<bool>(kValues, true));
    pastTheLimitsWithANull.push_back(nullptr);

    struct Case {
        std::string name;
        json value;
        Outcome outcome;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"values at the limit in a dictionary", integers(kValues - 1), Outcome::Written, ""},
        {"values one past it in a dictionary", integers(kValues), Outcome::PastTheLimits,
         "more values"},
        {"values one past it in an array", json(std::vector<bool>(kValues, true)),
         Outcome::PastTheLimits, "more values"},
        {"text at the limit in strings", json(std::vector<std::string>(kText / page.size(), page)),
         Outcome::Written, ""},
        {"text a string past it", json(std::vector<std::string>(kText / page.size() + 1, page)),
         Outcome::PastTheLimits, "more text"},
        {"text at the limit in a key and a string", keyAndString(kText), Outcome::Written, ""},
        {"text a byte past it", keyAndString(kText + 1), Outcome::PastTheLimits, "more text"},
        {"text at the limit beside numbers",
         {{"k", std::string(kText - 3, 's')}, {"n", -1234567}, {"r", 0.1}}, Outcome::Written, ""},
        {"values past the limit and a null", pastTheLimitsWithANull, Outcome::NoPropertyListForm,
         "without a property-list form"},
    };
    for (const auto& c : cases) {
        for (const auto format : {Format::Binary, Format::Xml}) {
            SCOPED_TRACE(c.name + (format == Format::Binary ? ", binary" : ", XML"));
            ns::LogCapture log;
            const auto written = ns::PropertyList::serialize(c.value, format);
            EXPECT_EQ(written.outcome, c.outcome);
            if (c.outcome == Outcome::Written) {
                // Compared whole but not printed: they are megabytes.
                EXPECT_TRUE(ns::PropertyList::parse(written.bytes) == c.value);
            } else {
                EXPECT_TRUE(written.bytes.empty());
                EXPECT_TRUE(log.contains(c.logged));
            }
        }
    }
}

// pugixml builds a node for every element, CDATA section and run of text, and one for every
// attribute, of the whole file before the reader counts a single value: a file of 32 MiB built
// near a gigabyte. A file holding more markup than any list within the limits is refused
// before pugixml builds anything, so reading costs memory by the limits, not by the file.
TEST(PropertyList, XmlMarkupPastAnyListWithinTheLimitsIsRefusedBeforeItIsBuilt) {
    const auto repeated = [](std::string_view piece) {
        std::string pieces;
        for (int n = 0; n < 1'000'000; ++n) pieces += piece;
        return pieces;
    };
    const struct {
        std::string name;
        std::string bytes;
    } cases[] = {
        {"bare elements", "<plist><array>" + repeated("<a/>x") + "</array></plist>"},
        {"CDATA sections", "<plist><string>" + repeated("<![CDATA[x]]>") + "</string></plist>"},
        {"attributes", "<plist" + repeated(" a=''") + "><true/></plist>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ns::LogCapture log;
        PugixmlAllocations allocations;
        EXPECT_FALSE(ns::PropertyList::parse(c.bytes).has_value());
        EXPECT_EQ(allocations.bytes(), 0u);
        EXPECT_TRUE(log.contains("more markup than a property list may hold"));
    }
}

}  // namespace
