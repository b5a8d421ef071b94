#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/ConnectionDelegate.h"
#include "platform/net/Error.h"
#include "platform/net/Request.h"
#include "platform/net/Response.h"

namespace net {

class HttpClient;

// One HTTP request in flight on the main run loop, with its own received bytes. The client
// holds it until it ends, so a caller may drop its pointer; the delegate is not owned and a
// delegate that is gone is told nothing. Main thread only.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    // The most bytes an answer's body may hold. The account, pay and update servers answer in a
    // few KB. An answer is read whole on the main thread, and the payment centre makes a button
    // of each method an order answer lists: at 1 MiB, tens of thousands of them, the centre takes
    // about a second to show them. A longer body is no answer of theirs: the transfer stops as
    // soon as the body passes this, what was received is freed, and the connection fails with
    // ErrorKind::AnswerTooLarge.
    static constexpr std::size_t kLargestAnswerBytes = 1024 * 1024;

    // Starts at once; the run loop delivers callbacks. nullptr (logged) when it cannot start.
    static std::shared_ptr<Connection> start(Request request,
                                             std::weak_ptr<ConnectionDelegate> delegate);

    // Stops the transfer; no callback follows, not even one already received and not yet told.
    void cancel();

    const Request& request() const { return request_; }
    std::uint64_t identifier() const { return identifier_; }  // unique per process
    // The body of the latest response, emptied when a new response begins.
    const std::string& receivedData() const { return receivedData_; }
    // True once it has ended: loaded, failed or cancelled. Nothing is told after that.
    bool isFinished() const { return state_ != State::Running; }

private:
    friend class HttpClient;
    enum class State { Running, Finished, Failed, Cancelled };
    enum class Progress { Receiving, Ended };

    Connection(Request request, std::weak_ptr<ConnectionDelegate> delegate, HttpClient& client);

    // Fed by the client while curl is receiving; nothing is told to the delegate here.
    void beginResponse();
    void addHeaderLine(std::string_view line);
    void endHeaders(long statusCode);
    // False once the body would pass kLargestAnswerBytes: curl is to stop the transfer then.
    bool appendBody(std::string_view bytes);

    // Called by the client outside curl's callbacks; the delegate may cancel meanwhile.
    void deliverProgress(Progress progress);
    void end(const std::optional<Error>& transferError);
    std::optional<Error> failureOf(const std::optional<Error>& transferError) const;
    void detach();

    Request request_;
    std::uint64_t identifier_;
    std::weak_ptr<ConnectionDelegate> delegate_;
    HttpClient* client_;  // cleared when the transfer ends; the client outlives its transfers
    State state_ = State::Running;
    Response response_;
    bool headersComplete_ = false;
    bool responseDelivered_ = false;
    std::string receivedData_;
    bool answerTooLarge_ = false;
    std::size_t deliveredBytes_ = 0;
};

}  // namespace net
