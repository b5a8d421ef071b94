#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// A loopback port that refuses every connection while this object lives: the port is bound
// but never listened on, so no other server can take it meanwhile.
class ClosedPort {
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    int port() const { return port_; }
    std::string url(std::string_view pathAndQuery = "/") const;

private:
    int socket_;
    int port_ = 0;
};

}  // namespace testing_support
