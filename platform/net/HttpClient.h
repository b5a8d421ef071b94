#pragma once

#include <curl/curl.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/net/Connection.h"

namespace net {

class CookieStorage;
struct CurlLibrary;

// Runs the HTTP transfers of one run loop on libcurl's multi interface: the loop watches
// curl's sockets and keeps curl's timer, so every callback arrives on the loop's thread and
// nothing runs in the background. A request's time-out is a loop timer too, so it follows the
// loop's clock. Holds each connection from its start until it ends. Requests started while
// another thread is still opening libcurl wait for it on the loop, which stays free meanwhile;
// one that libcurl then refuses fails instead of not starting.
class HttpClient {
public:
    static HttpClient& main();  // the client of ns::RunLoop::main()

    explicit HttpClient(ns::RunLoop& loop);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<Connection> start(Request request, std::weak_ptr<ConnectionDelegate> delegate);
    void cancel(Connection& connection);

private:
    struct Transfer;
    using Transfers = std::map<CURL*, std::unique_ptr<Transfer>>;

    static int onSocket(CURL* easy, curl_socket_t socket, int what, void* client, void* socketData);
    static int onTimer(CURLM* multi, long timeoutMs, void* client);
    static size_t onHeader(char* data, size_t size, size_t count, void* transfer);
    static size_t onBody(char* data, size_t size, size_t count, void* transfer);

    std::optional<std::string> refusalFor(const Request& request) const;
    std::optional<std::string> urlRefusalFor(const std::string& url) const;
    bool openCurl();
    bool awaitCurl();
    void startAwaiting();
    std::optional<std::string> begin(const std::shared_ptr<Connection>& connection);
    bool configure(Transfer& transfer);
    void watchSocket(curl_socket_t socket, int what);
    void scheduleCurlTimer(long timeoutMs);
    void act(curl_socket_t socket, int events);
    void deliverProgress();
    void endCompletedTransfers();
    void end(CURL* easy, CURLcode result);
    std::shared_ptr<Connection> release(Transfers::iterator found);

    ns::RunLoop& loop_;
    const CurlLibrary* curl_ = nullptr;  // opened by the first request; nullptr where it cannot be
    CURLM* multi_ = nullptr;             // opened or started: every request is refused then
    std::shared_ptr<CookieStorage> cookies_;  // outlives the transfers that use it
    std::vector<std::shared_ptr<Connection>> awaiting_;  // started while libcurl was opening
    std::optional<ns::RunLoop::WatchId> curlOpenedWatch_;
    Transfers transfers_;
    std::map<curl_socket_t, ns::RunLoop::WatchId> watches_;
    std::optional<ns::RunLoop::TimerId> curlTimer_;
    ns::Lifetime lifetime_;
};

}  // namespace net
