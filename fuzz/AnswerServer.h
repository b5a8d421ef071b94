#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/RunLoop.h"

namespace fuzzing {

// An HTTP server on 127.0.0.1 and a free port that runs on the main run loop, so a target
// needs no thread: it reads each request whole (headers and a body of its Content-Length) and
// answers the first request after `answerWith` with exactly the bytes given, every later one
// with an empty 404, then closes the connection. It is also the process's proxy for every
// scheme, so a redirect the answer asks for reaches it and never the network.
class AnswerServer {
public:
    AnswerServer();
    ~AnswerServer();
    AnswerServer(const AnswerServer&) = delete;
    AnswerServer& operator=(const AnswerServer&) = delete;

    // e.g. url("/update") is "http://127.0.0.1:<port>/update".
    std::string url(std::string_view path) const;
    // The raw bytes of the next answer: status line, headers and body as they are.
    void answerWith(std::string bytes);
    // Requests read since the server started.
    int requestCount() const { return requests_; }

private:
    struct Client {
        std::string received;
        ns::RunLoop::WatchId watch = 0;
    };

    void accept();
    void read(int fd);
    void answer(int fd);
    void close(int fd);

    int listener_ = -1;
    int port_ = 0;
    ns::RunLoop::WatchId listenerWatch_ = 0;
    std::map<int, Client> clients_;
    std::string nextAnswer_;
    bool answerPending_ = false;
    int requests_ = 0;
};

}  // namespace fuzzing
