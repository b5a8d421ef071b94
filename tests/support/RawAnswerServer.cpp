/*
 * Serves canned HTTP bytes from the main run loop, with no thread of its own. The constructor
 * opens a nonblocking loopback listener on a port the kernel picks and watches it. accept
 * registers each connection in clients_ with its own read watch. read buffers bytes until isWhole
 * sees the headers plus the declared body, and answer then sends the pending bytes once (or the
 * 404) and closes. close is the one place that unwatches, erases and closes a client, so the
 * destructor drains clients_ through it before dropping the listener.
 */
#include "tests/support/RawAnswerServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

namespace testing_support {

namespace {

constexpr std::string_view kNotFound = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
constexpr std::string_view kHeadersEnd = "\r\n\r\n";

// The request's Content-Length; 0 without one.
std::size_t contentLength(std::string_view headers) {
    std::string lower(headers);
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto found = lower.find("\r\ncontent-length:");
    if (found == std::string::npos) return 0;
    // 17 is the length of "\r\ncontent-length:", so strtoul starts just past the colon. strtoul
    // skips leading spaces itself, and a value that is not a number gives 0.
    return std::strtoul(lower.c_str() + found + 17, nullptr, 10);
}

bool isWhole(std::string_view request) {
    const auto end = request.find(kHeadersEnd);
    if (end == std::string_view::npos) return false;
    // The request is whole once the bytes past the blank line reach the declared length. For
    // example, headers ending at offset 100 with Content-Length 5 need 100 + 4 + 5 = 109 bytes.
    return request.size() >= end + kHeadersEnd.size() + contentLength(request.substr(0, end));
}

void sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return;  // the client went away
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

}  // namespace

RawAnswerServer::RawAnswerServer(Proxying proxying) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The address is zeroed, so the bind is to port 0 and the kernel picks a free port;
    // getsockname then reads that port back into address. Any failure aborts the process.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        abort();
    }
    port_ = ntohs(address.sin_port);
    listenerWatch_ = ns::RunLoop::main().watchFd(listener_, ns::RunLoop::kReadable,
                                                 [this](unsigned) { accept(); });
    if (proxying == Proxying::EveryScheme) proxyEveryScheme();
}

void RawAnswerServer::proxyEveryScheme() const {
    // url("") gives the bare origin, which becomes the proxy address; no_proxy is cleared below so
    // that no host bypasses it.
    const auto proxy = url("");
    for (const char* name :
         {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
        ::setenv(name, proxy.c_str(), 1);
    }
    ::unsetenv("no_proxy");
    ::unsetenv("NO_PROXY");
}

RawAnswerServer::~RawAnswerServer() {
    while (!clients_.empty()) close(clients_.begin()->first);
    ns::RunLoop::main().unwatchFd(listenerWatch_);
    ::close(listener_);
}

std::string RawAnswerServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void RawAnswerServer::answerWith(std::string bytes) {
    nextAnswer_ = std::move(bytes);
    answerPending_ = true;
}

void RawAnswerServer::accept() {
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    clients_[fd].watch =
        ns::RunLoop::main().watchFd(fd, ns::RunLoop::kReadable, [this, fd](unsigned) { read(fd); });
}

void RawAnswerServer::read(int fd) {
    char buffer[16384];
    const auto got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) {
        close(fd);
        return;
    }
    auto& received = clients_[fd].received;
    received.append(buffer, static_cast<std::size_t>(got));
    // A request split across several reads is answered only once its last piece arrives.
    if (isWhole(received)) answer(fd);
}

void RawAnswerServer::answer(int fd) {
    if (answerPending_) {
        answerPending_ = false;
        sendAll(fd, nextAnswer_);
    } else {
        sendAll(fd, kNotFound);
    }
    close(fd);
}

void RawAnswerServer::close(int fd) {
    const auto found = clients_.find(fd);
    if (found == clients_.end()) return;
    ns::RunLoop::main().unwatchFd(found->second.watch);
    clients_.erase(found);
    ::close(fd);
}

}  // namespace testing_support
