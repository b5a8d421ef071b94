#pragma once

#include <functional>
#include <optional>
#include <string>

#include "libs/ZEuser/ServiceUserRequestDelegate.h"

// The delegate of one account request: hands its answer to the screen's handler, which knows
// what was sent with that very request, so answers that arrive late or out of order are read
// against their own request. The transport holds a relay only weakly; the screen keeps it
// until it has been answered. Main thread only.
class RequestRelay : public ServiceUserRequestDelegate {
public:
    using Answered =
        std::function<void(RequestRelay& relay, const std::optional<std::string>& reply)>;
    using Failed = std::function<void(RequestRelay& relay, const net::Error& error)>;

    RequestRelay(Answered answered, Failed failed)
        : answered_(std::move(answered)), failed_(std::move(failed)) {}

    void resultSuccess(const std::optional<std::string>& reply, const std::string&) override {
        answered_(*this, reply);
    }
    void resultFaile(const net::Error& error, const std::string&) override {
        failed_(*this, error);
    }

private:
    Answered answered_;
    Failed failed_;
};
