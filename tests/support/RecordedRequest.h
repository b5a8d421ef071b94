#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testing_support {

// One request as a local test server received it.
struct RecordedRequest {
    std::string method;
    std::string path;    // decoded, without the query
    std::string target;  // as sent: path and query, still escaped
    std::vector<std::pair<std::string, std::string>> headers;  // as sent, in order
    std::string body;                                          // the exact bytes

    // The first value of a header, its name compared without case.
    std::optional<std::string> header(std::string_view name) const;
};

}  // namespace testing_support
