#include "tests/support/ServingThread.h"

#include <httplib.h>

#include <stdexcept>

namespace testing_support {

ServingThread::ServingThread(httplib::Server& server) : server_(server) {
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind a local HTTP server");
    // The socket listens from here on; clients may connect before the thread accepts.
    thread_ = std::thread([this] {
        server_.listen_after_bind();
        listenEnded_ = true;
    });
}

ServingThread::~ServingThread() {
    // stop() has no effect before the thread listens, and on a busy machine the thread may not
    // have begun yet.
    while (!listenEnded_ && !server_.is_running()) std::this_thread::yield();
    server_.stop();
    thread_.join();
}

std::string ServingThread::url(std::string_view pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(pathAndQuery);
}

}  // namespace testing_support
