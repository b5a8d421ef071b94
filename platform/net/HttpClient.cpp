/*
 * Runs HTTP requests as libcurl multi-interface transfers driven entirely by one run loop. start()
 * checks the request and makes a Connection. It then either queues it in awaiting_ while another
 * thread opens libcurl, or calls begin(), which opens curl lazily, builds a Transfer around an
 * easy handle, configures it, adds it to the multi handle and arms a deadline timer. curl asks for
 * socket watches and a timer through onSocket and onTimer, and each firing goes to act(), which
 * drives curl, reports progress and ends finished transfers; header and body bytes go straight to
 * the Connection. transfers_, keyed by easy handle, is the shared state, and release() is the one
 * path that takes a transfer out of it.
 */
#include "platform/net/HttpClient.h"

#include <utility>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/net/CookieStorage.h"
#include "platform/net/CurlLibrary.h"

namespace net {

// One transfer's curl side. Owned by the client; the connection it feeds outlives it.
struct HttpClient::Transfer {
    // easyInit may return nullptr; configure() then reports failure and begin() refuses the
    // request.
    Transfer(std::shared_ptr<Connection> owner, const CurlLibrary& library)
        : connection(std::move(owner)), curl(library), easy(curl.easyInit()) {}
    // By the time a Transfer is destroyed, release() and ~HttpClient have already taken its easy
    // handle out of the multi handle; a Transfer that fails in begin() was either never added or
    // is dropped there.
    ~Transfer() {
        curl.easyCleanup(easy);
        curl.slistFreeAll(headers);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    std::shared_ptr<Connection> connection;
    const CurlLibrary& curl;
    CURL* easy;
    curl_slist* headers = nullptr;
    // 0 until begin() arms the deadline; release() cancels it.
    ns::RunLoop::TimerId deadline = 0;
    // curl writes its failure text here through CURLOPT_ERRORBUFFER; it starts zeroed, so
    // errorFor() can tell when curl wrote nothing.
    char errorDetail[CURL_ERROR_SIZE] = {};
};

namespace {

// Only three curl codes get their own kind; everything else, including aborted writes, is Other.
// For example, our own deadline passes CURLE_OPERATION_TIMEDOUT with an untouched buffer, giving
// TimedOut and curl's generic text for that code.
Error errorFor(const CurlLibrary& curl, CURLcode result, const char* detail) {
    ErrorKind kind = ErrorKind::Other;
    switch (result) {
        case CURLE_OPERATION_TIMEDOUT:
            kind = ErrorKind::TimedOut;
            break;
        case CURLE_COULDNT_CONNECT:
            kind = ErrorKind::CannotConnect;
            break;
        case CURLE_COULDNT_RESOLVE_HOST:
            kind = ErrorKind::CannotFindHost;
            break;
        default:
            break;
    }
    // curl's own detail when it gave one (a time-out of ours has none).
    return {kind, *detail ? std::string(detail) : std::string(curl.easyStrerror(result))};
}

std::optional<std::string> schemeOf(const CurlLibrary& curl, const std::string& url) {
    CURLU* parsed = curl.url();
    char* scheme = nullptr;
    std::optional<std::string> result;
    if (curl.urlSet(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl.urlGet(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) {
        result = scheme;
    }
    curl.free(scheme);
    curl.urlCleanup(parsed);
    return result;
}

// Maps loop readiness to the CURL_CSELECT bits multiSocketAction expects; readable plus error
// gives CURL_CSELECT_IN | CURL_CSELECT_ERR.
int curlEventsFor(unsigned ready) {
    int events = 0;
    if (ready & ns::RunLoop::kReadable) events |= CURL_CSELECT_IN;
    if (ready & ns::RunLoop::kWritable) events |= CURL_CSELECT_OUT;
    if (ready & ns::RunLoop::kError) events |= CURL_CSELECT_ERR;
    return events;
}

}  // namespace

// Made on first call and bound to the main run loop for the rest of the process.
HttpClient& HttpClient::main() {
    static HttpClient client(ns::RunLoop::main());
    return client;
}

HttpClient::HttpClient(ns::RunLoop& loop) : loop_(loop) {}

// The awaiting watch goes first so startAwaiting() cannot run on a dying client. Callbacks are
// cleared before the watches and timer go, so multiCleanup cannot call back into this object.
HttpClient::~HttpClient() {
    if (curlOpenedWatch_) loop_.unwatchFd(*curlOpenedWatch_);
    for (const auto& connection : awaiting_) connection->detach();
    if (!multi_) return;
    for (auto& [easy, transfer] : transfers_) {
        loop_.cancelTimer(transfer->deadline);
        curl_->multiRemoveHandle(multi_, easy);
        transfer->connection->detach();
    }
    transfers_.clear();
    curl_->multiSetopt(multi_, CURLMOPT_SOCKETFUNCTION, nullptr);
    curl_->multiSetopt(multi_, CURLMOPT_TIMERFUNCTION, nullptr);
    for (const auto& [socket, watch] : watches_) loop_.unwatchFd(watch);
    if (curlTimer_) loop_.cancelTimer(*curlTimer_);
    curl_->multiCleanup(multi_);
}

// Malformed requests return nullptr and make no Connection. A request queued in awaiting_ is
// returned at once and, if begin() later refuses it, fails through Connection::end rather than
// returning nullptr.
std::shared_ptr<Connection> HttpClient::start(Request request,
                                              std::weak_ptr<ConnectionDelegate> delegate) {
    if (auto refusal = refusalFor(request)) {
        ns::log("net: request not started: " + *refusal);
        return nullptr;
    }
    auto connection =
        std::shared_ptr<Connection>(new Connection(std::move(request), std::move(delegate), *this));
    // awaitCurl() queues only while another thread is opening libcurl; otherwise begin() calls
    // CurlLibrary::get() here, which may open the library on this thread.
    if (!multi_ && awaitCurl()) {
        awaiting_.push_back(connection);
        return connection;
    }
    if (auto refusal = begin(connection)) {
        ns::log("net: request not started: " + *refusal);
        return nullptr;
    }
    return connection;
}

// A connection found in neither list is ignored, so a second cancel or one after the end does
// nothing. release() does not end the connection, so no delegate is told from here.
void HttpClient::cancel(Connection& connection) {
    std::erase_if(awaiting_, [&](const auto& awaiting) { return awaiting.get() == &connection; });
    for (auto found = transfers_.begin(); found != transfers_.end(); ++found) {
        if (found->second->connection.get() == &connection) {
            release(found);
            return;
        }
    }
}

std::optional<std::string> HttpClient::refusalFor(const Request& request) const {
    if (request.method != "POST" && request.method != "GET") {
        return "unsupported method " + request.method;
    }
    if (request.method == "GET" && request.body) return "a GET request cannot carry a body";
    // Written as !(x > 0) so that a NaN time-out is refused along with 0 and negatives.
    if (!(request.timeoutSeconds > 0)) return "the time-out must be positive";
    return std::nullopt;
}

std::optional<std::string> HttpClient::urlRefusalFor(const std::string& url) const {
    const auto scheme = schemeOf(*curl_, url);
    if (!scheme) return "the URL cannot be read";
    if (*scheme != "http" && *scheme != "https") return "unsupported scheme " + *scheme;
    return std::nullopt;
}

// Idempotent once multi_ exists. The callbacks receive this, so the client must stay at one
// address; copying is deleted for that reason. curl_ may be set while multi_ is still null if
// multiInit fails, and begin() uses that to pick its message.
bool HttpClient::openCurl() {
    if (multi_) return true;
    curl_ = CurlLibrary::get();
    multi_ = curl_ ? curl_->multiInit() : nullptr;
    if (!multi_) return false;
    curl_->multiSetopt(multi_, CURLMOPT_SOCKETFUNCTION, &HttpClient::onSocket);
    curl_->multiSetopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_->multiSetopt(multi_, CURLMOPT_TIMERFUNCTION, &HttpClient::onTimer);
    curl_->multiSetopt(multi_, CURLMOPT_TIMERDATA, this);
    cookies_ = CookieStorage::shared();
    return true;
}

// True while a watch already exists, so later requests join the same queue. The descriptor stays
// readable once opening has ended, so the watch still fires even if opening finishes between the
// isOpening() check and watchFd.
bool HttpClient::awaitCurl() {
    if (curlOpenedWatch_) return true;
    if (!CurlLibrary::isOpening() || CurlLibrary::openedDescriptor() < 0) return false;
    curlOpenedWatch_ = loop_.watchFd(CurlLibrary::openedDescriptor(), ns::RunLoop::kReadable,
                                     [this](unsigned) { startAwaiting(); });
    return true;
}

// Unwatching first matters because the descriptor stays readable and would fire on every turn.
// std::exchange empties awaiting_, so requests started by delegates during this walk go through
// start() and begin directly.
void HttpClient::startAwaiting() {
    loop_.unwatchFd(*curlOpenedWatch_);
    curlOpenedWatch_.reset();
    for (const auto& connection : std::exchange(awaiting_, {})) {
        if (connection->isFinished()) continue;  // cancelled by a delegate told of an earlier one
        if (auto refusal = begin(connection)) {
            ns::log("net: request not started: " + *refusal);
            connection->end(Error{ErrorKind::Other, *refusal});
        }
    }
}

// Sets up the connection's transfer; why not, where it cannot.
std::optional<std::string> HttpClient::begin(const std::shared_ptr<Connection>& connection) {
    // With curl_ null the library could not be opened and failure() says why; otherwise it opened
    // but multiInit failed.
    if (!openCurl()) return curl_ ? "libcurl could not be started" : CurlLibrary::failure();
    if (auto refusal = urlRefusalFor(connection->request().url)) return refusal;
    // The Transfer's shared_ptr keeps the connection alive for as long as curl works on it.
    auto transfer = std::make_unique<Transfer>(connection, *curl_);
    if (!configure(*transfer) || curl_->multiAddHandle(multi_, transfer->easy) != CURLM_OK) {
        return "the transfer could not be set up";
    }
    CURL* easy = transfer->easy;
    // The timer captures the easy handle rather than the Transfer, and end() looks it up again, so
    // a deadline firing after completion or cancellation does nothing. It covers the whole
    // transfer, redirects included; a timeoutSeconds of 30 ends it after 30 s of loop time.
    transfer->deadline = loop_.addTimer(lifetime_.weak(), connection->request().timeoutSeconds,
                                        [this, easy] { end(easy, CURLE_OPERATION_TIMEDOUT); });
    // Keyed by easy handle because both curl's completion messages and the deadline name a
    // transfer only by it.
    transfers_.emplace(easy, std::move(transfer));
    return std::nullopt;
}

bool HttpClient::configure(Transfer& transfer) {
    CURL* easy = transfer.easy;
    const Request& request = transfer.connection->request();
    // The default Expect: 100-continue for larger bodies is the one header curl would add on
    // its own; servers get the body at once instead.
    transfer.headers = curl_->slistAppend(nullptr, "Expect:");
    // ok chains all steps: after the first failure the remaining easySetopt calls are skipped and
    // configure() returns false.
    bool ok = easy && transfer.headers && cookies_->attach(easy);
    // HEADERDATA and WRITEDATA receive the Transfer's address, which stays fixed because the map
    // holds it through a unique_ptr.
    auto set = [&](CURLoption option, auto value) {
        ok = ok && curl_->easySetopt(easy, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_HTTPHEADER, transfer.headers);
    set(CURLOPT_ERRORBUFFER, transfer.errorDetail);
    set(CURLOPT_HEADERFUNCTION, &HttpClient::onHeader);
    set(CURLOPT_HEADERDATA, &transfer);
    set(CURLOPT_WRITEFUNCTION, &HttpClient::onBody);
    set(CURLOPT_WRITEDATA, &transfer);
    // The size is set before the data so curl sends exactly that many bytes instead of measuring a
    // C string; a POST without a body sends an empty one of size 0.
    if (request.method == "POST") {
        // The connection keeps the request, so curl may read the body in place.
        const std::string* body = request.body ? &*request.body : nullptr;
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body ? body->size() : 0));
        set(CURLOPT_POSTFIELDS, body ? body->data() : "");
    }
    return ok;
}

// Static trampoline; returning 0 tells curl the watch was recorded.
int HttpClient::onSocket(CURL*, curl_socket_t socket, int what, void* client, void*) {
    static_cast<HttpClient*>(client)->watchSocket(socket, what);
    return 0;
}

// curl passes -1 to drop its timer; scheduleCurlTimer() handles that case.
int HttpClient::onTimer(CURLM*, long timeoutMs, void* client) {
    static_cast<HttpClient*>(client)->scheduleCurlTimer(timeoutMs);
    return 0;
}

// curl calls this once per header line of every response, including each redirect. For a 302 then
// a 200 the connection gets beginResponse, lines, endHeaders(302), then beginResponse, lines,
// endHeaders(200). Returning less than size * count would abort the transfer.
size_t HttpClient::onHeader(char* data, size_t size, size_t count, void* transferData) {
    auto& transfer = *static_cast<Transfer*>(transferData);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        transfer.connection->beginResponse();
    } else if (line == "\r\n" || line == "\n") {
        long status = 0;
        transfer.curl.easyGetinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        transfer.connection->endHeaders(status);
    } else {
        transfer.connection->addHeaderLine(line);
    }
    return size * count;
}

size_t HttpClient::onBody(char* data, size_t size, size_t count, void* transferData) {
    const size_t length = size * count;
    auto& connection = *static_cast<Transfer*>(transferData)->connection;
    // A short count makes curl abort the transfer.
    return connection.appendBody({data, length}) ? length : 0;
}

// A removal for a socket never watched is ignored; a known socket has its watch changed in place
// instead of being watched twice. CURL_POLL_INOUT maps to readable plus writable.
void HttpClient::watchSocket(curl_socket_t socket, int what) {
    const auto found = watches_.find(socket);
    if (what == CURL_POLL_REMOVE) {
        if (found == watches_.end()) return;
        loop_.unwatchFd(found->second);
        watches_.erase(found);
        return;
    }
    unsigned events = 0;
    if (what & CURL_POLL_IN) events |= ns::RunLoop::kReadable;
    if (what & CURL_POLL_OUT) events |= ns::RunLoop::kWritable;
    if (found != watches_.end()) {
        loop_.changeWatch(found->second, events);
        return;
    }
    watches_.emplace(socket, loop_.watchFd(socket, events, [this, socket](unsigned ready) {
        act(socket, curlEventsFor(ready));
    }));
}

// Each call replaces the previous timer, and a negative delay only cancels it. For example, 250 ms
// becomes a 0.25 s loop timer.
void HttpClient::scheduleCurlTimer(long timeoutMs) {
    if (curlTimer_) loop_.cancelTimer(*curlTimer_);
    curlTimer_.reset();
    if (timeoutMs < 0) return;
    // curl may not be re-entered from its own callback, so even a zero delay waits for the loop.
    curlTimer_ = loop_.addTimer(lifetime_.weak(), timeoutMs / 1000.0, [this] {
        // Cleared before act(), because curl may call onTimer during act() and install a new timer
        // that must not be forgotten.
        curlTimer_.reset();
        act(CURL_SOCKET_TIMEOUT, 0);
    });
}

// running is required by curl but unused here; completion is learned from multiInfoRead instead.
void HttpClient::act(curl_socket_t socket, int events) {
    int running = 0;
    curl_->multiSocketAction(multi_, socket, events, &running);
    deliverProgress();
    endCompletedTransfers();
}

void HttpClient::deliverProgress() {
    // Delegates may start or cancel connections meanwhile, so walk a copy.
    std::vector<std::shared_ptr<Connection>> connections;
    for (const auto& [easy, transfer] : transfers_) connections.push_back(transfer->connection);
    for (const auto& connection : connections)
        connection->deliverProgress(Connection::Progress::Receiving);
}

// end() may run delegate code that starts or cancels transfers; multiInfoRead still returns only
// curl's queued messages, one at a time.
void HttpClient::endCompletedTransfers() {
    int left = 0;
    while (CURLMsg* message = curl_->multiInfoRead(multi_, &left)) {
        if (message->msg == CURLMSG_DONE) end(message->easy_handle, message->data.result);
    }
}

// Unknown handles are ignored: a deadline after completion, or a completion after cancel. A null
// error means curl succeeded, whatever the HTTP status.
void HttpClient::end(CURL* easy, CURLcode result) {
    const auto found = transfers_.find(easy);
    if (found == transfers_.end()) return;
    std::optional<Error> error;
    if (result != CURLE_OK) error = errorFor(*curl_, result, found->second->errorDetail);
    // The transfer is released before Connection::end runs delegate code, so that code may cancel
    // or start connections without meeting this entry.
    release(found)->end(error);
}

// Moving the Transfer out before erasing it keeps it alive until the handle has left the multi
// handle; its destructor then frees the handle when this returns. The returned shared_ptr keeps
// the connection alive for the caller.
std::shared_ptr<Connection> HttpClient::release(Transfers::iterator found) {
    auto transfer = std::move(found->second);
    transfers_.erase(found);
    loop_.cancelTimer(transfer->deadline);
    curl_->multiRemoveHandle(multi_, transfer->easy);
    return transfer->connection;
}

}  // namespace net
