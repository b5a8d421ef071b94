#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// How a local test server answers one request.
struct ScriptedReply {
    int status = 200;
    std::string body{};
    std::string contentType = "text/plain";
    std::vector<std::pair<std::string, std::string>> headers{};  // e.g. Set-Cookie, Location
    // The server's thread waits this long before answering; stopping the server ends the wait.
    double delaySeconds = 0;
    // Sends the status line and headers, then closes the connection before any body.
    bool dropConnection = false;
    // Sends the headers and this many bytes of the body, then closes the connection: a
    // connection lost half-way through the answer.
    std::optional<std::size_t> cutBodyAfter{};
    // Sends the headers and this many bytes of the body, then holds the rest until the test
    // calls LocalHttpServer::releaseHeldBodies (or the server stops).
    std::optional<std::size_t> holdBodyAfter{};
};

}  // namespace testing_support
