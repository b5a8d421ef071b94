/*
 * Tracks each POST in connectionMap_ by its connection's identifier, with its tag and optional
 * receiver. A finished or failed connection takes its entry out before reporting, so each request
 * reports at most once and stopped ones not at all. stopCount_ counts stops, letting a refused
 * request's deferred failure notice that a stop came in between.
 */
#include "libs/ZEpay/ServiceRequest.h"

#include <functional>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"

namespace {
constexpr double kTimeoutSeconds = 30;
}

std::shared_ptr<ServiceRequest> ServiceRequest::create() {
    // new because the constructor is protected; shared ownership is required by weak_from_this and
    // shared_from_this below.
    return std::shared_ptr<ServiceRequest>(new ServiceRequest);
}

ServiceRequest::~ServiceRequest() {
    stopRequest();
}

void ServiceRequest::requestService(const std::string& body, const std::string& urlAddress,
                                    const std::string& info,
                                    std::shared_ptr<ServiceRequestDelegate> receiver) {
    auto connection = net::Connection::start(
        net::Request{"POST", urlAddress, body, kTimeoutSeconds}, weak_from_this());
    if (!connection) {
        // Never entered in the map, so isRequest stays false for it and only the stop count can
        // cancel its report.
        reportRefusedLater(InFlight{nullptr, info, std::move(receiver)});
        return;
    }
    // Read before the connection is moved into the entry.
    const auto identifier = connection->identifier();
    connectionMap_[identifier] = InFlight{std::move(connection), info, std::move(receiver)};
}

void ServiceRequest::stopRequest() {
    cancelRequests([](const InFlight&) { return true; });
}

void ServiceRequest::stopRequestsExcept(const std::string& keptTag) {
    cancelRequests([&keptTag](const InFlight& request) { return request.tag != keptTag; });
}

void ServiceRequest::cancelRequests(const std::function<bool(const InFlight&)>& which) {
    // Bumped on every stop, even one that matches nothing, so every refused report scheduled
    // earlier is dropped whatever its tag.
    ++stopCount_;
    std::vector<InFlight> cancelled;
    for (auto entry = connectionMap_.begin(); entry != connectionMap_.end();) {
        if (!which(entry->second)) {
            ++entry;
            continue;
        }
        cancelled.push_back(std::move(entry->second));
        entry = connectionMap_.erase(entry);
    }
    // Cancelled after leaving the map: a cancel that reports at once finds nothing to report.
    for (auto& request : cancelled) request.connection->cancel();
}

void ServiceRequest::connectionDidFinishLoading(net::Connection& connection) {
    auto inFlight = takeInFlight(connection);
    if (!inFlight) return;
    const auto self = shared_from_this();  // the delegate may drop its client
    if (auto receiver = receiverOf(*inFlight)) {
        // The connection keeps the body of its last response only (after any redirect).
        const auto& bytes = connection.receivedData();
        // A body that is not UTF-8 still counts as a success, with no text.
        auto text = ns::Text::isWellFormedUtf8(bytes) ? std::optional(bytes) : std::nullopt;
        receiver->resultSuccess(text, inFlight->tag);
    }
}

void ServiceRequest::connectionDidFailWithError(net::Connection& connection,
                                                const net::Error& error) {
    auto inFlight = takeInFlight(connection);
    if (!inFlight) return;
    const auto self = shared_from_this();
    auto receiver = receiverOf(*inFlight);
    if (!receiver) return;
    // An answer too large to read arrived all the same: it is told as one that cannot be read.
    if (error.kind == net::ErrorKind::AnswerTooLarge) {
        receiver->resultSuccess(std::nullopt, inFlight->tag);
    } else {
        receiver->resultFaile(error, inFlight->tag);
    }
}

std::shared_ptr<ServiceRequestDelegate> ServiceRequest::receiverOf(const InFlight& request) const {
    // The request's own receiver wins; otherwise the weakly held delegate, which may be gone, and
    // then the answer is dropped.
    return request.receiver ? request.receiver : delegate_.lock();
}

// A request the transport would not start fails like any other, later and unless stopped.
void ServiceRequest::reportRefusedLater(InFlight request) {
    ns::RunLoop::main().dispatchAsync(
        weak_from_this(), [this, stopCount = stopCount_, request = std::move(request)] {
            if (stopCount_ != stopCount) return;
            if (auto receiver = receiverOf(request)) {
                receiver->resultFaile({net::ErrorKind::Other, "the request could not be started"},
                                      request.tag);
            }
        });
}

std::optional<ServiceRequest::InFlight> ServiceRequest::takeInFlight(
    const net::Connection& connection) {
    // extract removes the entry and gives an empty node for an identifier not in the map.
    auto node = connectionMap_.extract(connection.identifier());
    if (node.empty()) return std::nullopt;
    return std::move(node.mapped());
}
