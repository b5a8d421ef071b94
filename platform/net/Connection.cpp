/*
 * Holds the state of one transfer. HttpClient feeds it curl's raw events (new response, header
 * lines, end of headers, body bytes) without telling anyone. Later, outside curl's callbacks, it
 * calls deliverProgress and end, and those tell the delegate. The state leaves Running once, for
 * Finished, Failed or Cancelled. Each delegate call is guarded by Running, so nothing is told
 * after cancel, detach or end.
 */
#include "platform/net/Connection.h"

#include <utility>

#include "platform/foundation/Log.h"
#include "platform/net/HttpClient.h"

namespace net {

namespace {

std::uint64_t nextIdentifier() {
    // A plain counter, main thread only; the first identifier is 1.
    static std::uint64_t last = 0;
    return ++last;
}

// Blank text gives an empty view; " text/html \r\n" gives "text/html".
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::shared_ptr<Connection> Connection::start(Request request,
                                              std::weak_ptr<ConnectionDelegate> delegate) {
    return HttpClient::main().start(std::move(request), std::move(delegate));
}

Connection::Connection(Request request, std::weak_ptr<ConnectionDelegate> delegate,
                       HttpClient& client)
    : request_(std::move(request)),
      identifier_(nextIdentifier()),
      delegate_(std::move(delegate)),
      client_(&client) {}

void Connection::cancel() {
    if (state_ != State::Running) return;
    state_ = State::Cancelled;
    // exchange clears client_ before calling it, so the client is asked at most once and never
    // after end or detach has cleared it.
    if (auto* client = std::exchange(client_, nullptr)) client->cancel(*this);
}

// Called for each response curl reads, interim ones included, so only the last response's headers
// and body are kept.
void Connection::beginResponse() {
    response_ = {};
    headersComplete_ = false;
    responseDelivered_ = false;
    receivedData_.clear();
    deliveredBytes_ = 0;
}

void Connection::addHeaderLine(std::string_view line) {
    if (responseDelivered_) return;  // trailers after the body
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return;
    const std::string name(trimmed(line.substr(0, colon)));
    const std::string value(trimmed(line.substr(colon + 1)));
    // A repeated name is joined: "Accept: a" then "Accept: b" gives "a, b".
    auto [entry, inserted] = response_.headers.try_emplace(name, value);
    if (!inserted) entry->second += ", " + value;
}

void Connection::endHeaders(long statusCode) {
    if (responseDelivered_) return;
    response_.statusCode = statusCode;
    headersComplete_ = true;
}

bool Connection::appendBody(std::string_view bytes) {
    // Written as a subtraction from the limit, so the sum cannot overflow; receivedData_ never
    // passes the limit, so the subtraction cannot go below zero. Example: with 1,048,000 bytes
    // held, a 600-byte piece is refused because 600 > 576.
    if (bytes.size() > kLargestAnswerBytes - receivedData_.size()) {
        ns::log("net: an answer past " + std::to_string(kLargestAnswerBytes) +
                " bytes was cut off and dropped");
        // failureOf reads this flag when the transfer ends and reports AnswerTooLarge.
        answerTooLarge_ = true;
        std::string().swap(receivedData_);  // clear() would keep the memory
        deliveredBytes_ = 0;
        return false;
    }
    receivedData_.append(bytes);
    return true;
}

void Connection::deliverProgress(Progress progress) {
    // A response is told once its body begins or the transfer ends, so the interim answers
    // that curl reads past on its own (redirects it follows, 1xx) never reach the delegate.
    if (state_ != State::Running || !headersComplete_) return;
    // Example: if the headers are done but no body has come yet, nothing is told while Receiving;
    // on Ended, an empty body still gets its response told.
    if (!responseDelivered_ && (progress == Progress::Ended || !receivedData_.empty())) {
        responseDelivered_ = true;
        if (auto delegate = delegate_.lock())
            delegate->connectionDidReceiveResponse(*this, response_);
    }
    // Checked again because the delegate may have cancelled inside the response call.
    // deliveredBytes_ marks how much has been handed over, so each byte is told once.
    if (state_ != State::Running || deliveredBytes_ == receivedData_.size()) return;
    const auto from = std::exchange(deliveredBytes_, receivedData_.size());
    if (auto delegate = delegate_.lock()) {
        delegate->connectionDidReceiveData(*this, std::string_view(receivedData_).substr(from));
    }
}

void Connection::end(const std::optional<Error>& transferError) {
    // Cleared first, so a cancel made from a delegate call below does not reach the client.
    client_ = nullptr;
    const auto error = failureOf(transferError);
    // Flushes any untold response and data before the last call, so the delegate sees the
    // response, then the data, then the finish or failure.
    deliverProgress(Progress::Ended);
    // A connection that was cancelled, including by the delegate during the flush, tells nothing
    // more.
    if (state_ != State::Running) return;
    state_ = error ? State::Failed : State::Finished;
    auto delegate = delegate_.lock();
    if (!delegate) return;
    if (error) {
        delegate->connectionDidFailWithError(*this, *error);
    } else {
        delegate->connectionDidFinishLoading(*this);
    }
}

// The refused body ends the transfer in curl's write error. curl ends an answer cut off inside a
// header line without an error of its own; an answer whose headers never ended is none.
std::optional<Error> Connection::failureOf(const std::optional<Error>& transferError) const {
    // An answer that is too large is reported as such even though curl ends it with its own write
    // error.
    if (answerTooLarge_) {
        return Error{ErrorKind::AnswerTooLarge,
                     "the answer is larger than " + std::to_string(kLargestAnswerBytes) + " bytes"};
    }
    // With the headers done, curl's error or its success stands; without them, even a clean end is
    // a failure.
    if (transferError || headersComplete_) return transferError;
    return Error{ErrorKind::Other, "the answer ended inside its headers"};
}

void Connection::detach() {
    client_ = nullptr;
    // Marks the connection ended without calling the client, so a later cancel does nothing.
    if (state_ == State::Running) state_ = State::Cancelled;
}

}  // namespace net
