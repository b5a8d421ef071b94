#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/foundation/RunLoop.h"

namespace testing_support {

// An HTTP server on 127.0.0.1 and a free port for answers no well-behaved server writes. It
// runs on the main run loop, so it needs no thread: it reads each request whole (headers and a
// body of its Content-Length) and answers the first request after `answerWith` with exactly the
// bytes given, every later one with an empty 404, then closes the connection.
class RawAnswerServer {
public:
    // With EveryScheme it is the process's proxy for every scheme from then on, so whatever
    // address an answer redirects to reaches it and never the network.
    enum class Proxying { None, EveryScheme };

    explicit RawAnswerServer(Proxying proxying = Proxying::None);
    ~RawAnswerServer();
    RawAnswerServer(const RawAnswerServer&) = delete;
    RawAnswerServer& operator=(const RawAnswerServer&) = delete;

    // e.g. url("/update") is "http://127.0.0.1:<port>/update".
    std::string url(std::string_view path) const;
    // The raw bytes of the next answer: status line, headers and body as they are.
    void answerWith(std::string bytes);

private:
    struct Client {
        std::string received;
        ns::RunLoop::WatchId watch = 0;
    };

    void proxyEveryScheme() const;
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
};

}  // namespace testing_support
