#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "libs/ZEuser/ServiceUserRequestDelegate.h"
#include "platform/net/Connection.h"
#include "settings/AppSettings.h"

// The account library's transport: posts an envelope to the account server and hands the
// answer, with the request's tag, to the delegate of that request. Each request keeps its own
// bytes and its own delegate (held weakly: a delegate that is gone hears nothing), so requests
// in flight at once cannot take each other's answers; a request is forgotten once answered.
// Main thread only.
class ServiceUserRequest : public net::ConnectionDelegate,
                           public std::enable_shared_from_this<ServiceUserRequest> {
public:
    static constexpr double kTimeoutSeconds = 30;

    // The transport of the process, created on first use with the build's settings.
    static std::shared_ptr<ServiceUserRequest> instanceUser();
    // Lets go of the transport of the process; the next instanceUser() makes a new one.
    static void resetInstanceUser();
    static std::shared_ptr<ServiceUserRequest> create(AppSettings settings = buildSettings());

    // Requests still in flight are cancelled.
    ~ServiceUserRequest() override;

    // A POST of the body (none: no body) to the address with a 30-second time-out. A request
    // that cannot even start fails on the main queue, so its screen is not left waiting.
    void requestService(std::optional<std::string> body, const std::string& urlAddress,
                        const std::string& info, std::weak_ptr<ServiceUserRequestDelegate> delegate);

    // The way every account request is sent: the sorted parameter string in the envelope, to
    // the account base address followed by the route. A failed envelope logs and the request
    // goes without a body.
    void requestRoute(const std::string& route, const std::map<std::string, std::string>& parameters,
                      const std::string& info, std::weak_ptr<ServiceUserRequestDelegate> delegate);

    std::size_t requestsInFlight() const { return requests_.size(); }

private:
    void connectionDidFinishLoading(net::Connection& connection) override;
    void connectionDidFailWithError(net::Connection& connection, const net::Error& error) override;

    struct Request {
        std::shared_ptr<net::Connection> connection;
        std::string tag;
        std::weak_ptr<ServiceUserRequestDelegate> delegate;
    };

    explicit ServiceUserRequest(AppSettings settings);

    // The request of the connection, forgotten by the transport from now on.
    std::optional<Request> takeRequest(const net::Connection& connection);

    AppSettings settings_;
    std::map<std::uint64_t, Request> requests_;  // by connection identifier
};
