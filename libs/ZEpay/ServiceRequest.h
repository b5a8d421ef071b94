#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "libs/ZEpay/ServiceRequestDelegate.h"
#include "platform/net/Connection.h"

// The pay server's POST client. Each request keeps its own received bytes, so answers that
// overlap cannot mix; every answer or failure reaches the delegate (or the request's own
// receiver) once with the request's tag and the request is then forgotten. Main thread only;
// callbacks arrive on the main run loop.
class ServiceRequest : public net::ConnectionDelegate,
                       public std::enable_shared_from_this<ServiceRequest> {
public:
    static std::shared_ptr<ServiceRequest> create();
    // Cancels every request in flight.
    ~ServiceRequest() override;

    // Posts the body to the address with a 30-second time-out; returns at once. The answer or
    // failure goes to `receiver`, held until then, or to the delegate when there is none.
    // Virtual, with stopRequest, so a page can be tested with a client that records its
    // requests.
    virtual void requestService(const std::string& body, const std::string& urlAddress,
                                const std::string& info,
                                std::shared_ptr<ServiceRequestDelegate> receiver);
    void requestService(const std::string& body, const std::string& urlAddress,
                        const std::string& info) {
        requestService(body, urlAddress, info, nullptr);
    }
    // Cancels every request in flight; nothing arrives for them.
    virtual void stopRequest();
    // Cancels every request in flight but those under `keptTag`, whose answers still arrive.
    virtual void stopRequestsExcept(const std::string& keptTag);
    bool isRequest() const { return !connectionMap_.empty(); }

    std::shared_ptr<ServiceRequestDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ServiceRequestDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    void connectionDidFinishLoading(net::Connection& connection) override;
    void connectionDidFailWithError(net::Connection& connection, const net::Error& error) override;

protected:
    ServiceRequest() = default;

private:
    struct InFlight {
        std::shared_ptr<net::Connection> connection;
        std::string tag;
        std::shared_ptr<ServiceRequestDelegate> receiver;
    };

    // The request's entry, taken out of the map; nothing for a request no longer in flight.
    std::optional<InFlight> takeInFlight(const net::Connection& connection);
    void reportRefusedLater(InFlight request);
    std::shared_ptr<ServiceRequestDelegate> receiverOf(const InFlight& request) const;
    void cancelRequests(const std::function<bool(const InFlight&)>& which);

    std::map<std::uint64_t, InFlight> connectionMap_;  // by connection identifier
    std::uint64_t stopCount_ = 0;
    std::weak_ptr<ServiceRequestDelegate> delegate_;
};
