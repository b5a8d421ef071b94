#include "tests/support/BadPropertyLists.h"

#include <filesystem>

#include "platform/foundation/File.h"
#include "tests/support/BinaryPropertyListBuilder.h"

namespace testing_support {

namespace {

using Index = BinaryPropertyListBuilder::Index;

// An array of `count` references to one string of `length` bytes.
std::string arrayOfOneString(std::size_t count, std::size_t length) {
    BinaryPropertyListBuilder list;
    const Index text = list.string(std::string(length, 's'));
    return list.bytes(list.array(std::vector<Index>(count, text)));
}

// Defaults of `members` keys, each an array of `count` references to one string of `length`
// bytes.
std::string defaultsOfArraysOfOneString(std::size_t members, std::size_t count,
                                        std::size_t length) {
    BinaryPropertyListBuilder list;
    const Index text = list.string(std::string(length, 's'));
    std::vector<std::pair<Index, Index>> defaults;
    for (std::size_t member = 0; member < members; ++member) {
        defaults.emplace_back(list.string("key" + std::to_string(member)),
                              list.array(std::vector<Index>(count, text)));
    }
    return list.bytes(list.dictionary(defaults));
}

// A dictionary of `count` members, all under one key of `length` bytes.
std::string membersOfOneKey(std::size_t count, std::size_t length) {
    BinaryPropertyListBuilder list;
    const Index key = list.string(std::string(length, 'k'));
    const Index value = list.integer(1);
    return list.bytes(list.dictionary(std::vector<std::pair<Index, Index>>(count, {key, value})));
}

std::string arrayOfOneInteger(std::size_t count) {
    BinaryPropertyListBuilder list;
    const Index one = list.integer(1);
    return list.bytes(list.array(std::vector<Index>(count, one)));
}

}  // namespace

std::vector<BadPropertyList> badPropertyLists() {
    const std::filesystem::path source = DIZUVODOVA_SOURCE_DIR;
    const std::vector<std::filesystem::path> files = {
        source / "fuzz/corpus/property-list/key-with-zero-byte-behind-wide-sizes",
        source / "fuzz/corpus/property-list/utf16-key-with-zero-behind-16-byte-count",
        source / "tests/foundation/fixtures/key-with-zero-byte.plist",
        source / "tests/foundation/fixtures/string-with-zero-byte.plist",
        source / "tests/foundation/fixtures/key-not-utf8.plist",
        source / "tests/foundation/fixtures/arrays-nested-257-deep.plist",
        std::filesystem::path(DEEP_LISTS_DIR) / "deep-binary-16-byte-counts",
        std::filesystem::path(DEEP_LISTS_DIR) / "deep-binary-16-byte-references",
        std::filesystem::path(DEEP_LISTS_DIR) / "deep-xml-closing-tags-in-comments",
        std::filesystem::path(DEEP_LISTS_DIR) / "deep-xml-closing-tags-in-cdata",
    };
    std::vector<BadPropertyList> lists;
    for (const auto& file : files) {
        lists.push_back({file.filename().string(), ns::File::read(file).value_or("")});
    }
    // Small files whose references share one object, read as gigabytes or hours when every
    // reference is read as a copy.
    lists.push_back({"65535-references-to-one-65535-byte-string", arrayOfOneString(65535, 65535)});
    lists.push_back(
        {"64-defaults-of-arrays-sharing-one-string", defaultsOfArraysOfOneString(64, 512, 60000)});
    lists.push_back({"524288-members-under-one-64-KiB-key", membersOfOneKey(524288, 65536)});
    lists.push_back({"200000-references-to-one-integer", arrayOfOneInteger(200000)});
    return lists;
}

}  // namespace testing_support
