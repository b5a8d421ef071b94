// HTTP answers: any bytes (after the first, which picks POST or GET) as the whole answer a
// local server writes to a request of net::Connection before it closes the connection, status
// line and headers included; a redirect the answer asks for reaches the same server, which
// answers it with an empty 404. The delegate hears at most one response, data only after it,
// then exactly one finish or failure and nothing more, all within a few seconds; a finished
// connection has told its response, and the data told add up to the connection's body. Header
// names come trimmed, values without line feeds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/Connection.h"
#include "platform/net/ConnectionDelegate.h"
#include "tests/support/RawAnswerServer.h"

namespace {

constexpr double kBoundSeconds = 10;

bool isTrimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    return text.empty() || (kBlanks.find(text.front()) == std::string_view::npos &&
                            kBlanks.find(text.back()) == std::string_view::npos);
}

// A header sent twice holds both values joined by ", ", the second one possibly empty. curl
// splits header lines at line feeds; a bare carriage return inside a value stays.
bool isJoinedValues(std::string_view text) {
    return text.find('\n') == std::string_view::npos &&
           (text.empty() || (text.front() != ' ' && text.front() != '\t'));
}

class CheckingDelegate : public net::ConnectionDelegate {
public:
    void connectionDidReceiveResponse(net::Connection&, const net::Response& response) override {
        if (ended || responses > 0) __builtin_trap();
        ++responses;
        for (const auto& [name, value] : response.headers) {
            if (!isTrimmed(name) || !isJoinedValues(value)) __builtin_trap();
        }
    }
    void connectionDidReceiveData(net::Connection&, std::string_view bytes) override {
        if (ended || responses == 0 || bytes.empty()) __builtin_trap();
        body.append(bytes);
    }
    void connectionDidFinishLoading(net::Connection& connection) override {
        if (ended || responses == 0 || body != connection.receivedData()) __builtin_trap();
        ended = true;
    }
    void connectionDidFailWithError(net::Connection&, const net::Error&) override {
        if (ended) __builtin_trap();
        ended = true;
    }

    int responses = 0;
    std::string body;
    bool ended = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ns::LogCapture quiet;
    static testing_support::RawAnswerServer server(
        testing_support::RawAnswerServer::Proxying::EveryScheme);
    if (size == 0) return 0;
    quiet.clear();

    server.answerWith(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    const bool post = data[0] & 1;
    auto delegate = std::make_shared<CheckingDelegate>();
    auto connection = net::Connection::start(
        {.method = post ? "POST" : "GET",
         .url = server.url("/answer"),
         .body = post ? std::optional<std::string>("appid=fuzz") : std::nullopt,
         .timeoutSeconds = kBoundSeconds},
        delegate);
    if (!connection) __builtin_trap();
    if (!ns::RunLoop::main().runUntil([&] { return delegate->ended; }, kBoundSeconds)) {
        __builtin_trap();
    }
    if (!connection->isFinished()) __builtin_trap();
    // Whatever is still queued for the ended connection stays silent.
    ns::RunLoop::main().runOnce(0);
    return 0;
}
