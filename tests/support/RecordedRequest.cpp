/*
 * header walks headers in sent order and returns the value of the first entry whose name matches
 * byte for byte after tolower. When a header is repeated, only the earliest value is returned.
 */
#include "tests/support/RecordedRequest.h"

#include <algorithm>
#include <cctype>

namespace testing_support {

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    auto sameName = [&](const auto& entry) {
        return std::ranges::equal(entry.first, name, [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        });
    };
    const auto found = std::ranges::find_if(headers, sameName);
    if (found == headers.end()) return std::nullopt;
    return found->second;
}

}  // namespace testing_support
