/*
 * The account transport. It keeps one process-wide instance and keeps each request by its
 * connection identifier. requestRoute builds the envelope and calls requestService, which starts a
 * connection with this object as its weak delegate. When the connection finishes or fails, the
 * callback takes the request out of the map through takeRequest and tells its delegate. A request
 * is therefore answered at most once, and its tag and delegate never mix with another request's.
 */
#include "libs/ZEuser/ServiceUserRequest.h"

#include <utility>

#include "libs/ZEuser/DESUserUtils.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"

namespace {

// The reply as text, or nothing when the bytes are not well-formed UTF-8.
std::optional<std::string> utf8Text(const std::string& bytes) {
    // Malformed bytes give nothing, and the delegate receives that in place of a text.
    if (!ns::Text::isWellFormedUtf8(bytes)) return std::nullopt;
    return bytes;
}

std::shared_ptr<ServiceUserRequest>& processTransport() {
    // Empty until the first instanceUser call; kept until resetInstanceUser.
    static std::shared_ptr<ServiceUserRequest> transport;
    return transport;
}

}  // namespace

std::shared_ptr<ServiceUserRequest> ServiceUserRequest::instanceUser() {
    auto& transport = processTransport();
    if (!transport) transport = create();
    return transport;
}

void ServiceUserRequest::resetInstanceUser() {
    processTransport().reset();
}

std::shared_ptr<ServiceUserRequest> ServiceUserRequest::create(AppSettings settings) {
    // new is used because the constructor is private; the shared_ptr ownership is what lets
    // weak_from_this work later.
    return std::shared_ptr<ServiceUserRequest>(new ServiceUserRequest(std::move(settings)));
}

ServiceUserRequest::ServiceUserRequest(AppSettings settings) : settings_(std::move(settings)) {}

ServiceUserRequest::~ServiceUserRequest() {
    // Every connection still in the map is cancelled, so none keeps running for a request nobody
    // will hear.
    for (auto& [identifier, request] : requests_) request.connection->cancel();
}

void ServiceUserRequest::requestService(std::optional<std::string> body, const std::string& urlAddress,
                                        const std::string& info,
                                        std::weak_ptr<ServiceUserRequestDelegate> delegate) {
    // The transport is handed to the connection weakly, so a running connection does not keep it
    // alive.
    auto connection = net::Connection::start(
        {.method = "POST", .url = urlAddress, .body = std::move(body), .timeoutSeconds = kTimeoutSeconds},
        weak_from_this());
    if (!connection) {
        // The failure is posted instead of reported at once, so the delegate hears it after
        // requestService returns. The delegate is checked again when the block runs.
        ns::RunLoop::main().dispatchAsync(delegate, [delegate, info] {
            if (auto target = delegate.lock()) {
                target->resultFaile({net::ErrorKind::Other, "the request could not start"}, info);
            }
        });
        return;
    }
    auto identifier = connection->identifier();
    // Kept until a callback takes it; info becomes the tag handed back with the answer.
    requests_[identifier] = {std::move(connection), info, std::move(delegate)};
}

void ServiceUserRequest::requestRoute(const std::string& route,
                                      const std::map<std::string, std::string>& parameters,
                                      const std::string& info,
                                      std::weak_ptr<ServiceUserRequestDelegate> delegate) {
    // The parameters become one sorted text before encryption with the account key; for example,
    // {b:2, a:1} becomes a=1&b=2.
    auto body = DESUserUtils::encryptUserUseDES(DESUserUtils::getUserMD5Str(parameters),
                                                settings_.accountDesKey, settings_.envelopeIv);
    requestService(std::move(body), settings_.accountBaseAddress + route, info, std::move(delegate));
}

void ServiceUserRequest::connectionDidFinishLoading(net::Connection& connection) {
    auto request = takeRequest(connection);
    // A connection that is not in the map, such as one already answered, is ignored.
    if (!request) return;
    // The request is removed before the delegate is locked, so a delegate that is gone still
    // leaves no entry behind.
    if (auto delegate = request->delegate.lock()) {
        delegate->resultSuccess(utf8Text(connection.receivedData()), request->tag);
    }
}

void ServiceUserRequest::connectionDidFailWithError(net::Connection& connection,
                                                    const net::Error& error) {
    auto request = takeRequest(connection);
    if (!request) return;
    auto delegate = request->delegate.lock();
    if (!delegate) return;
    // An answer too large to read arrived all the same: it is told as one that cannot be read.
    if (error.kind == net::ErrorKind::AnswerTooLarge) {
        delegate->resultSuccess(std::nullopt, request->tag);
    } else {
        delegate->resultFaile(error, request->tag);
    }
}

std::optional<ServiceUserRequest::Request> ServiceUserRequest::takeRequest(
    const net::Connection& connection) {
    // The request is moved out before the erase, so its connection, tag and delegate outlive the
    // map entry.
    auto found = requests_.find(connection.identifier());
    if (found == requests_.end()) return std::nullopt;
    Request request = std::move(found->second);
    requests_.erase(found);
    return request;
}
