#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
}

namespace testing_support {

// Serves an httplib server, its routes mounted already, on 127.0.0.1 and a free port from a
// thread of its own while this object lives. The port takes connections from construction on;
// destruction stops the server and waits for its thread, however early it comes.
class ServingThread {
public:
    explicit ServingThread(httplib::Server& server);
    ~ServingThread();
    ServingThread(const ServingThread&) = delete;
    ServingThread& operator=(const ServingThread&) = delete;

    int port() const { return port_; }
    // e.g. url("/zepay/sdkps") is "http://127.0.0.1:<port>/zepay/sdkps".
    std::string url(std::string_view pathAndQuery = "") const;

private:
    httplib::Server& server_;
    int port_ = 0;
    std::atomic<bool> listenEnded_{false};
    std::thread thread_;
};

}  // namespace testing_support
