#pragma once

#include <string>

namespace net {

// AnswerTooLarge: the answer's body passed Connection::kLargestAnswerBytes and was dropped.
enum class ErrorKind { TimedOut, CannotConnect, CannotFindHost, AnswerTooLarge, Other };

// Why a connection failed. The message is for logs and never carries the request's body.
struct Error {
    ErrorKind kind;
    std::string message;
};

}  // namespace net
