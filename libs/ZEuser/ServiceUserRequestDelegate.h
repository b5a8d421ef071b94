#pragma once

#include <optional>
#include <string>

#include "platform/net/Connection.h"

// What an account screen hears of the request it sent through ServiceUserRequest; the tag is
// the one the request was sent with. Called on the main thread.
class ServiceUserRequestDelegate {
public:
    virtual ~ServiceUserRequestDelegate() = default;

    // The whole body of the response, whatever its status; nothing when it is not UTF-8.
    virtual void resultSuccess(const std::optional<std::string>& reply, const std::string& tag) = 0;
    // The connection failed: time-out, no network, refused.
    virtual void resultFaile(const net::Error& error, const std::string& tag) = 0;
};
