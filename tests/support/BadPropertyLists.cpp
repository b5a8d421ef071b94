#include "tests/support/BadPropertyLists.h"

#include <filesystem>

#include "platform/foundation/File.h"

namespace testing_support {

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
    return lists;
}

}  // namespace testing_support
