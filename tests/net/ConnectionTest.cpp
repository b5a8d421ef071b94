/*
 * Tests net::Connection end to end against local servers. Each test starts a connection with a
 * RecordingDelegate and runs the main run loop until the delegate has seen finish or fail. It then
 * checks what the server received and what the delegate was told. Cases cover the headers sent,
 * answers of any status, the answer size bound, redirects, failures, time-outs on the run loop
 * clock, overlapping requests, cancelling, dropping, cookies, refused requests, and requests made
 * while libcurl is still being opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/Connection.h"
#include "platform/net/CurlLibrary.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/RawAnswerServer.h"

namespace {

using testing_support::LocalHttpServer;
using testing_support::ScriptedReply;
using Events = std::vector<std::string>;

// Writes down what the connection told it, one event per call (runs of data as one).
class RecordingDelegate : public net::ConnectionDelegate {
public:
    void connectionDidReceiveResponse(net::Connection& connection,
                                      const net::Response& answer) override {
        // The event text carries the status, so whole sequences such as response 200, data, finish
        // can be compared as lists.
        events.push_back("response " + std::to_string(answer.statusCode));
        response = answer;
        // onResponse lets a case act on the connection from inside the callback, as the cancel
        // test does.
        if (onResponse) onResponse(connection);
    }
    void connectionDidReceiveData(net::Connection&, std::string_view bytes) override {
        // How many chunks an answer arrives in is not fixed, so only the bytes appended to data
        // are compared exactly.
        if (events.empty() || events.back() != "data") events.push_back("data");
        data.append(bytes);
    }
    void connectionDidFinishLoading(net::Connection&) override { events.push_back("finish"); }
    void connectionDidFailWithError(net::Connection&, const net::Error& failure) override {
        events.push_back("fail");
        error = failure;
    }

    bool ended() const {
        // Only a last event of finish or fail counts as ended, and the runUntil loops wait on
        // this.
        return !events.empty() && (events.back() == "finish" || events.back() == "fail");
    }

    Events events;
    net::Response response;
    std::string data;
    std::optional<net::Error> error;
    std::function<void(net::Connection&)> onResponse;
};

class ConnectionTest : public ::testing::Test {
protected:
    // Tests that put a manual clock on the main run loop get a system clock back here.
    void TearDown() override { ns::RunLoop::main().setClock(std::make_shared<ns::SystemClock>()); }

    std::shared_ptr<net::Connection> post(const std::string& pathAndQuery,
                                          std::optional<std::string> body = "a=1",
                                          std::shared_ptr<RecordingDelegate> to = nullptr) {
        // Uses the fixture's delegate unless one is given. The default body is a=1.
        return net::Connection::start({.url = server.url(pathAndQuery), .body = std::move(body)},
                                      to ? to : delegate);
    }

    static bool runUntil(const std::function<bool()>& condition) {
        // Returns false if the condition has not held within the limit of 10, so a connection that
        // hangs fails its ASSERT instead of blocking the test.
        return ns::RunLoop::main().runUntil(condition, 10);
    }

    LocalHttpServer server;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

struct SentCase {
    const char* name;
    std::string method;
    std::optional<std::string> body;
    std::vector<std::string> headerNames;  // sorted
};

std::string binaryBodyOverOneMebibyte() {
    // Form-style text, non-ASCII bytes and a zero byte, then bytes counting 0 to 255 by position.
    // It grows up to 1100 * 1024 = 1,126,400 bytes, which is over one MiB.
    std::string body = "data=a&b=c+d%20\xe4\xb8\xad\xff";
    body += std::string(1, '\0');
    while (body.size() < 1100 * 1024) body += static_cast<char>(body.size() % 256);
    return body;
}

TEST_F(ConnectionTest, RequestReachesTheServerAsGivenWithNoHeaderOfItsOwn) {
    const std::vector<SentCase> cases = {
        {"binary form body over 1 MiB",
         "POST",
         binaryBodyOverOneMebibyte(),
         {"Accept", "Content-Length", "Content-Type", "Host"}},
        {"POST without body",
         "POST",
         std::nullopt,
         {"Accept", "Content-Length", "Content-Type", "Host"}},
        {"GET", "GET", std::nullopt, {"Accept", "Host"}},
    };
    for (const auto& sent : cases) {
        SCOPED_TRACE(sent.name);
        // A fresh server for each case, so requestCount and requests() see only this case's
        // request.
        LocalHttpServer fresh;
        auto recorder = std::make_shared<RecordingDelegate>();
        auto connection = net::Connection::start(
            {.method = sent.method, .url = fresh.url("/index.php?r=user/login"), .body = sent.body},
            recorder);
        ASSERT_TRUE(connection);
        ASSERT_TRUE(runUntil([&] { return recorder->ended(); }));

        ASSERT_EQ(fresh.requestCount(), 1u);
        const auto request = fresh.requests().front();
        EXPECT_EQ(request.method, sent.method);
        EXPECT_EQ(request.target, "/index.php?r=user/login");
        // A missing body arrives as no bytes at all.
        EXPECT_EQ(request.body, sent.body.value_or(""));
        std::vector<std::string> names;
        for (const auto& [name, value] : request.headers) names.push_back(name);
        std::ranges::sort(names);
        // The lists must match exactly, so any extra header the connection or libcurl adds fails
        // the case.
        EXPECT_EQ(names, sent.headerNames);
        if (sent.method == "POST") {
            // Even POST without a body carries Content-Length, here 0, and the form content type.
            EXPECT_EQ(request.header("Content-Length"), std::to_string(request.body.size()));
            EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
        }
    }
}

struct AnswerCase {
    const char* name;
    ScriptedReply reply;
    Events events;
};

TEST_F(ConnectionTest, AnswerOfAnyStatusIsToldAsResponseDataAndFinish) {
    const std::vector<AnswerCase> cases = {
        {"server error page",
         {.status = 500,
          .body = "<html><body>服务器错误</body></html>",
          .contentType = "text/html"},
         {"response 500", "data", "finish"}},
        {"bytes that are not UTF-8",
         {.body = std::string("{\"code\":\xff\xfe\xc3", 11)},
         {"response 200", "data", "finish"}},
        {"empty body", {.status = 204}, {"response 204", "finish"}},
    };
    for (const auto& answer : cases) {
        SCOPED_TRACE(answer.name);
        // Each case scripts /answer anew before posting.
        server.answer("/answer", answer.reply);
        auto recorder = std::make_shared<RecordingDelegate>();
        auto connection = post("/answer", "a=1", recorder);
        ASSERT_TRUE(runUntil([&] { return recorder->ended(); }));

        EXPECT_EQ(recorder->events, answer.events);
        // The delegate's data and the connection's receivedData must both equal the scripted body,
        // including bytes that are not UTF-8.
        EXPECT_EQ(recorder->data, answer.reply.body);
        EXPECT_EQ(connection->receivedData(), answer.reply.body);
        EXPECT_TRUE(connection->isFinished());
        // Content-Type is compared only when the reply has a body. The 204 case has none.
        if (!answer.reply.body.empty()) {
            EXPECT_EQ(recorder->response.headers["Content-Type"], answer.reply.contentType);
        }
    }
}

TEST_F(ConnectionTest, AnswerPastTheLargestIsStoppedAsSoonAsItPassesAndDropped) {
    // An answer of exactly kLargestAnswerBytes is still accepted. The larger answer is that size
    // plus two bytes.
    const std::string largest(net::Connection::kLargestAnswerBytes, 'x');
    server.answer("/largest", {.body = largest});
    // The rest never comes unless the test releases it: only stopping at the bound ends this.
    server.answer("/larger", {.body = largest + "yz", .holdBodyAfter = largest.size() + 1});

    // The server sends largest.size() + 1 bytes, one past the bound, before it holds the rest.
    auto whole = post("/largest");
    ASSERT_TRUE(runUntil([&] { return delegate->ended(); }));
    EXPECT_EQ(delegate->events, (Events{"response 200", "data", "finish"}));
    EXPECT_EQ(whole->receivedData().size(), largest.size());

    ns::LogCapture log;
    auto recorder = std::make_shared<RecordingDelegate>();
    auto cut = post("/larger", "a=1", recorder);
    ASSERT_TRUE(runUntil([&] { return recorder->ended(); }));
    EXPECT_EQ(recorder->events.back(), "fail");
    ASSERT_TRUE(recorder->error);
    EXPECT_EQ(recorder->error->kind, net::ErrorKind::AnswerTooLarge);
    // The delegate may have been handed up to the bound before the cut, never more.
    EXPECT_LE(recorder->data.size(), net::Connection::kLargestAnswerBytes);
    // receivedData is emptied after the cut.
    EXPECT_TRUE(cut->receivedData().empty());
    EXPECT_LT(cut->receivedData().capacity(), 1024u) << "what was received is freed";
    EXPECT_TRUE(log.contains("cut off"));
}

TEST_F(ConnectionTest, RedirectIsFollowedAndOnlyTheFinalAnswerIsTold) {
    server.answer("/moved", {.status = 302, .body = "moved", .headers = {{"Location", "/target"}}});
    server.answer("/target", {.body = "final"});
    auto connection = post("/moved");
    ASSERT_TRUE(runUntil([&] { return delegate->ended(); }));

    // The 302 and its body "moved" are never told. The only response is the final 200.
    EXPECT_EQ(delegate->events, (Events{"response 200", "data", "finish"}));
    EXPECT_EQ(connection->receivedData(), "final");
    // The final response carries no Location header from the redirect.
    EXPECT_EQ(delegate->response.headers.count("Location"), 0u);
    ASSERT_EQ(server.requestCount(), 2u);
    // The second request the server saw went to the Location target.
    EXPECT_EQ(server.requests()[1].target, "/target");
}

struct FailureCase {
    const char* name;
    // Each case builds its request from the shared server or from a fresh closed port.
    std::function<net::Request(LocalHttpServer&, testing_support::ClosedPort&)> request;
    net::ErrorKind kind;
};

TEST_F(ConnectionTest, UnreachableSlowOrBrokenServerEndsInFailure) {
    server.answer("/slow", {.body = "late", .delaySeconds = 30});
    server.answer("/broken", {.body = "never sent", .dropConnection = true});
    const std::vector<FailureCase> cases = {
        {"refused port",
         [](auto&, auto& closed) { return net::Request{.url = closed.url("/index.php")}; },
         net::ErrorKind::CannotConnect},
        {"no answer within the time-out",
         [](auto& local, auto&) {
             // 0.2 s is far short of the 30 s delay scripted for /slow.
             return net::Request{.url = local.url("/slow"), .timeoutSeconds = 0.2};
         },
         net::ErrorKind::TimedOut},
        {"connection dropped before the body",
         [](auto& local, auto&) { return net::Request{.url = local.url("/broken")}; },
         net::ErrorKind::Other},
    };
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.name);
        // A fresh ClosedPort for each case. Only the refused-port case uses it.
        testing_support::ClosedPort closed;
        auto recorder = std::make_shared<RecordingDelegate>();
        auto connection = net::Connection::start(failure.request(server, closed), recorder);
        ASSERT_TRUE(runUntil([&] { return recorder->ended(); }));

        EXPECT_EQ(recorder->events.back(), "fail");
        ASSERT_TRUE(recorder->error);
        // The error message is printed on a mismatch.
        EXPECT_EQ(recorder->error->kind, failure.kind) << recorder->error->message;
        EXPECT_TRUE(connection->isFinished());
    }
}

// curl ends these transfers without an error of its own.
TEST_F(ConnectionTest, AnswerThatEndsInsideItsHeadersIsAFailureWithoutResponse) {
    const struct {
        const char* name;
        std::string answer;
    } cases[] = {
        {"after a header line", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n"},
        {"inside a header line",
         "HTTP/1.1 200 OK\r\nConten|-Length: S3\r\nContent-Lennt-Length: bcd"},
        {"after an interim answer",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"},
    };
    // Each raw answer stops before the headers of a final answer are complete. The first ends
    // after a header line, the second inside a garbled one, and the third after a complete 100
    // Continue.
    for (const auto& cut : cases) {
        SCOPED_TRACE(cut.name);
        testing_support::RawAnswerServer raw;
        raw.answerWith(cut.answer);
        auto recorder = std::make_shared<RecordingDelegate>();
        auto connection = net::Connection::start({.url = raw.url("/answer")}, recorder);
        ASSERT_TRUE(runUntil([&] { return recorder->ended(); }));

        // No response event at all, not even for the case whose interim 100 answer was complete.
        EXPECT_EQ(recorder->events, Events{"fail"});
        ASSERT_TRUE(recorder->error);
        EXPECT_EQ(recorder->error->kind, net::ErrorKind::Other);
        EXPECT_TRUE(connection->isFinished());
    }
}

TEST_F(ConnectionTest, DefaultTimeOutIsThirtySecondsOnTheRunLoopClock) {
    // The time-out is measured on the run loop clock, so a manual clock lets the test step to the
    // 30 s boundary without waiting for it.
    auto clock = std::make_shared<ns::ManualClock>();
    ns::RunLoop::main().setClock(clock);
    server.answer("/slow", {.body = "late", .delaySeconds = 60});
    auto connection = post("/slow");
    // Waiting until the server has the request makes sure the transfer is underway before time is
    // advanced.
    ASSERT_TRUE(runUntil([&] { return server.requestCount() == 1; }));

    // At 29.9 s nothing has been told. The next 0.1 s reaches 30.0, and the failure arrives within
    // that advance.
    clock->advance(29.9);
    EXPECT_TRUE(delegate->events.empty());
    clock->advance(0.1);
    EXPECT_EQ(delegate->events, (Events{"fail"}));
    ASSERT_TRUE(delegate->error);
    EXPECT_EQ(delegate->error->kind, net::ErrorKind::TimedOut);
}

TEST_F(ConnectionTest, OverlappingRequestsKeepTheirBodiesApart) {
    // The second answer begins and ends while the first one is halfway through its body.
    server.answer("/first", {.body = "first answer, the longer one", .holdBodyAfter = 6});
    server.answer("/second", {.body = "second answer"});
    auto firstDelegate = std::make_shared<RecordingDelegate>();
    auto secondDelegate = std::make_shared<RecordingDelegate>();
    auto first = post("/first", "first", firstDelegate);
    // "first " is the six bytes sent before the hold, so the first answer is now stalled mid-body.
    ASSERT_TRUE(runUntil([&] { return firstDelegate->data == "first "; }));
    auto second = post("/second", "second", secondDelegate);
    // Two live connections have distinct identifiers.
    EXPECT_NE(first->identifier(), second->identifier());
    ASSERT_TRUE(runUntil([&] { return secondDelegate->ended(); }));
    // The rest of the first answer is released only after the second answer has ended.
    server.releaseHeldBodies();
    ASSERT_TRUE(runUntil([&] { return firstDelegate->ended(); }));

    // Both the delegate's copy and receivedData must hold only that connection's bytes.
    EXPECT_EQ(firstDelegate->data, "first answer, the longer one");
    EXPECT_EQ(first->receivedData(), "first answer, the longer one");
    EXPECT_EQ(secondDelegate->data, "second answer");
    EXPECT_EQ(second->receivedData(), "second answer");
}

TEST_F(ConnectionTest, CancelledConnectionTellsNothingMore) {
    server.answer("/answer", {.body = "an answer nobody hears"});
    struct CancelCase {
        const char* name;
        bool cancelOnResponse;
        Events events;
    };
    // Cancelling right after start tells nothing. Cancelling from the response callback lets that
    // one response through and nothing after it.
    const std::vector<CancelCase> cases = {
        {"cancelled right after the start", false, {}},
        {"cancelled when the response arrives", true, {"response 200"}},
    };
    for (const auto& cancel : cases) {
        SCOPED_TRACE(cancel.name);
        auto recorder = std::make_shared<RecordingDelegate>();
        if (cancel.cancelOnResponse)
            recorder->onResponse = [](auto& connection) { connection.cancel(); };
        auto connection = post("/answer", "a=1", recorder);
        if (!cancel.cancelOnResponse) connection->cancel();
        // isFinished becomes true after a cancel too.
        ASSERT_TRUE(runUntil([&] { return connection->isFinished(); }));
        // A later request to the same server has ended, so any late word would have come.
        auto control = std::make_shared<RecordingDelegate>();
        auto later = post("/answer", "a=1", control);
        ASSERT_TRUE(runUntil([&] { return control->ended(); }));

        EXPECT_EQ(recorder->events, cancel.events);
        connection->cancel();  // a second cancel does nothing
    }
}

TEST_F(ConnectionTest, ConnectionDroppedByItsCallerRunsToTheEndAndTellsNoDelegateThatIsGone) {
    server.answer("/answer", {.body = "an answer"});
    auto goneDelegate = std::make_shared<RecordingDelegate>();
    // Only a weak_ptr is kept, so nothing in the test owns the connection.
    std::weak_ptr<net::Connection> connection = post("/answer", "a=1", goneDelegate);
    // The delegate goes as well, and the connection must not call into it.
    goneDelegate.reset();

    // The client lets the connection go once it has ended.
    ASSERT_TRUE(runUntil([&] { return connection.expired(); }));
    // The request still reached the server, so dropping the connection did not stop the transfer.
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(ConnectionTest, CookiesSetByOneAnswerAreSentWithTheNextRequest) {
    // The store lives as long as the process, so each server gets a cookie path of its own.
    const std::string scope = "/cookie" + std::to_string(server.port());
    // The cookie's Path is the scope, so only requests under this server's scope send it back.
    server.answer(scope + "/set", {.headers = {{"Set-Cookie", "session=abc123; Path=" + scope}}});
    auto first = post(scope + "/set");
    ASSERT_TRUE(runUntil([&] { return delegate->ended(); }));
    auto next = std::make_shared<RecordingDelegate>();
    auto second = post(scope + "/next", "a=1", next);
    ASSERT_TRUE(runUntil([&] { return next->ended(); }));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    // No Cookie header before any cookie was set.
    EXPECT_FALSE(requests[0].header("Cookie"));
    EXPECT_EQ(requests[1].header("Cookie"), "session=abc123");
}

TEST_F(ConnectionTest, RequestThatCannotBeSentIsRefusedAndLogged) {
    // Each is refused before anything is sent: a PUT, a GET with a body, a zero time-out, an ftp
    // URL, a URL without a scheme, and an empty URL.
    const std::vector<net::Request> refused = {
        {.method = "PUT", .url = server.url("/index.php")},
        {.method = "GET", .url = server.url("/index.php"), .body = "a=1"},
        {.url = server.url("/index.php"), .timeoutSeconds = 0},
        {.url = "ftp://127.0.0.1/file"},
        {.url = "127.0.0.1/index.php"},
        {.url = ""},
    };
    for (const auto& request : refused) {
        SCOPED_TRACE(request.method + " " + request.url);
        ns::LogCapture log;
        // Refusal happens inside start, which returns an empty pointer, so no delegate event is
        // needed to learn of it.
        EXPECT_FALSE(net::Connection::start(request, delegate));
        EXPECT_TRUE(log.contains("request not started"));
    }
    // None of the refused requests reached the server.
    EXPECT_EQ(server.requestCount(), 0u);
}

// The desktop opens libcurl on a thread of its own while the game's page loads. Requests made
// meanwhile wait for it on the run loop instead of holding it, then run; one that libcurl's URL
// check refuses fails then. (Where the opening has ended first, they take the usual way.)
TEST_F(ConnectionTest, RequestsMadeWhileLibcurlOpensElsewhereRunOnceItHasOpened) {
    server.answer("/answer", {.body = "an answer"});
    std::atomic<bool> opened = false;
    // The other thread opens libcurl through CurlLibrary::get and sets the flag once it returns.
    std::jthread opening([&] {
        net::CurlLibrary::get();
        opened = true;
    });
    while (!net::CurlLibrary::isOpening() && !opened) std::this_thread::yield();

    ns::LogCapture log;
    auto answered = std::make_shared<RecordingDelegate>();
    auto refused = std::make_shared<RecordingDelegate>();
    // This request may be made while the opening is still underway. If the opening has already
    // ended, the checks below still hold.
    auto connection = post("/answer", "a=1", answered);
    // Either outcome is accepted below: an empty pointer from start, or a connection that fails
    // later.
    auto unsupported = net::Connection::start({.url = "ftp://127.0.0.1/file"}, refused);
    ASSERT_TRUE(connection);
    // The wait covers the refused delegate only when start returned a connection for it.
    ASSERT_TRUE(runUntil([&] { return answered->ended() && (!unsupported || refused->ended()); }));

    EXPECT_EQ(answered->events, (Events{"response 200", "data", "finish"}));
    EXPECT_EQ(answered->data, "an answer");
    // The log line names the scheme either way.
    EXPECT_TRUE(log.contains("request not started: unsupported scheme ftp"));
    if (unsupported) {
        EXPECT_EQ(refused->events, Events{"fail"});
        EXPECT_TRUE(unsupported->isFinished());
    }
}

}  // namespace
