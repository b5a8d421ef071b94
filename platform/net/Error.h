#pragma once

#include <string>

namespace net {

enum class ErrorKind { TimedOut, CannotConnect, CannotFindHost, Other };

// Why a connection failed. The message is for logs and never carries the request's body.
struct Error {
    ErrorKind kind;
    std::string message;
};

}  // namespace net
