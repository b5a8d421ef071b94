#pragma once

#include <map>
#include <string>

namespace net {

// The status and headers of the answer, whatever the status. Header names are kept as the
// server wrote them (HTTP/2 writes them in lower case); a header sent twice holds both values
// joined by ", ".
struct Response {
    long statusCode = 0;
    std::map<std::string, std::string> headers;
};

}  // namespace net
