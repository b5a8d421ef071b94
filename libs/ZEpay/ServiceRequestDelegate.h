#pragma once

#include <optional>
#include <string>

#include "platform/net/Error.h"

// Receiver of the pay-server client's answers, told apart by their tag (the endpoint address).
// Main thread only.
class ServiceRequestDelegate {
public:
    virtual ~ServiceRequestDelegate() = default;

    // A request finished, whatever its HTTP status; nothing when the body is not UTF-8.
    virtual void resultSuccess(const std::optional<std::string>& text, const std::string& url) = 0;
    // A request failed: no connection, time-out, transport error.
    virtual void resultFaile(const net::Error& error, const std::string& url) = 0;
};
