#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/RecordedRequest.h"
#include "tests/support/ServingThread.h"
#include "tests/support/ScriptedReply.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testing_support {

// An HTTP server on 127.0.0.1 and a free port, serving on its own thread from the moment it is
// created until it is destroyed. It records every request (any method) and answers from the
// script the test gives: a reply or a handler per path, and a default reply (404, empty) for
// the other paths. Scripts may change while it runs.
class LocalHttpServer {
public:
    // Requests served at once; a held or delayed answer keeps one of them busy.
    static constexpr std::size_t kWorkers = 32;

    using Handler = std::function<ScriptedReply(const RecordedRequest&)>;

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // `path` is the decoded path without the query, e.g. "/index.php".
    void answer(const std::string& path, ScriptedReply reply);
    void answer(const std::string& path, Handler handler);
    void answerOtherPaths(ScriptedReply reply);
    // Lets every held body go on, now and from then on.
    void releaseHeldBodies();

    int port() const { return serving_->port(); }
    // e.g. url("/index.php?r=user/login") is "http://127.0.0.1:<port>/index.php?r=user/login".
    std::string url(std::string_view pathAndQuery = "/") const { return serving_->url(pathAndQuery); }

    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;

private:
    void serve(const httplib::Request& request, const std::string& body,
               httplib::Response& response);
    Handler handlerFor(const std::string& path) const;
    void write(const ScriptedReply& reply, httplib::Response& response);
    void waitUnlessStopping(double seconds);
    void waitUntilReleased();

    std::unique_ptr<httplib::Server> server_;
    std::unique_ptr<ServingThread> serving_;

    mutable std::mutex mutex_;
    std::condition_variable wakeUp_;  // stopping, or held bodies released
    bool isStopping_ = false;
    bool bodiesReleased_ = false;
    std::map<std::string, Handler> handlers_;
    ScriptedReply otherPaths_;
    std::vector<RecordedRequest> requests_;
};

}  // namespace testing_support
