#pragma once

#include <optional>
#include <string>

namespace net {

// What a connection sends. Only "POST" and "GET" are sent; a GET carries no body.
struct Request {
    std::string method = "POST";
    std::string url{};
    std::optional<std::string> body{};
    double timeoutSeconds = 30;
};

}  // namespace net
