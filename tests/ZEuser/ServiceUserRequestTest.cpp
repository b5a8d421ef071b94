/*
 * Tests ServiceUserRequest against a local HTTP server. Each test scripts the server's reply,
 * starts a request with a tag and a delegate, then spins the main run loop until the delegate has
 * answered. RecordingDelegate turns each callback into one string, so a whole sequence of answers
 * is checked with one equality. The tests cover the encrypted envelope that is posted, how bodies
 * are read whatever the status, connect and start failures, the thirty-second timeout on a manual
 * clock, overlapping requests that share a tag, and delegates released before the answer arrives.
 */
#include "libs/ZEuser/ServiceUserRequest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libs/ZEuser/DESUserUtils.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using testing_support::LocalHttpServer;
using testing_support::ScriptedReply;

// One line per answer: "success <tag> <reply or (nothing)>" or "fail <tag> <error kind>".
class RecordingDelegate : public ServiceUserRequestDelegate {
public:
    // An absent reply prints as "(nothing)", so an empty body ("success check " with a trailing
    // space) stays distinguishable from no body at all.
    void resultSuccess(const std::optional<std::string>& reply, const std::string& tag) override {
        answers.push_back("success " + tag + " " + reply.value_or("(nothing)"));
    }
    // The error kind is recorded as the integer value of its enum, which the tests rebuild the
    // same way; lastError keeps only the most recent failure.
    void resultFaile(const net::Error& error, const std::string& tag) override {
        answers.push_back("fail " + tag + " " + std::to_string(static_cast<int>(error.kind)));
        lastError = error;
    }
    std::vector<std::string> answers;
    std::optional<net::Error> lastError;
};

class ServiceUserRequestTest : public ::testing::Test {
protected:
    // The base address ends in "r=user/", so appending a route name gives the request target. The
    // key and IV are fixed so a test can recompute the expected ciphertext with DESUserUtils.
    ServiceUserRequestTest() {
        settings.accountBaseAddress = server.url("/index.php?r=user/");
        settings.accountDesKey = "k3Yz9Q!x";
        settings.envelopeIv = "Iv12345!";
        transport = ServiceUserRequest::create(settings);
    }
    // The timeout test installs a ManualClock on the shared main run loop; restoring the system
    // clock here keeps later tests from running on a frozen clock.
    ~ServiceUserRequestTest() override {
        ns::RunLoop::main().setClock(std::make_shared<ns::SystemClock>());
    }

    // Runs the main loop with the bound 10 until the condition holds; tests wrap the result in
    // ASSERT_TRUE so a missing answer fails instead of hanging.
    static bool runUntil(const std::function<bool()>& condition) {
        return ns::RunLoop::main().runUntil(condition, 10);
    }

    LocalHttpServer server;
    AppSettings settings;
    std::shared_ptr<ServiceUserRequest> transport;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(ServiceUserRequestTest, ARoutePostsTheEnvelopeToTheBaseAddressAndRoute) {
    server.answer("/index.php", ScriptedReply{.body = R"({"code":1,"data":{}})"});
    // The expected plaintext at the check below lists idfa first although it is passed second, and
    // keeps the empty value as "idfa=".
    transport->requestRoute("login", {{"user_name", "alice"}, {"idfa", ""}, {"ver", "7"}}, "login", delegate);
    ASSERT_TRUE(runUntil([&] { return !delegate->answers.empty(); }));

    EXPECT_EQ(delegate->answers, (std::vector<std::string>{R"(success login {"code":1,"data":{}})"}));
    ASSERT_EQ(server.requestCount(), 1u);
    const auto sent = server.requests().front();
    EXPECT_EQ(sent.method, "POST");
    // Target = base address + route: "/index.php?r=user/" + "login".
    EXPECT_EQ(sent.target, "/index.php?r=user/login");
    EXPECT_EQ(sent.body,
              DESUserUtils::encryptUserUseDES("idfa=&user_name=alice&ver=7", settings.accountDesKey, settings.envelopeIv));
    // The count returns to zero once the answer has been delivered.
    EXPECT_EQ(transport->requestsInFlight(), 0u);
}

TEST_F(ServiceUserRequestTest, TheWholeBodyArrivesWhateverTheStatusAndIsNothingWhenNotUtf8OrTooLarge) {
    struct Case {
        ScriptedReply reply;
        std::string expected;
    };
    // A 500 status still arrives as success carrying its body, and an empty body gives an empty
    // string. Bodies that are not valid UTF-8, or that exceed kLargestAnswerBytes (the JSON prefix
    // plus that many spaces), arrive as nothing.
    const std::vector<Case> cases{
        {{.status = 500, .body = "<html><body>Internal Server Error</body></html>", .contentType = "text/html"},
         "success check <html><body>Internal Server Error</body></html>"},
        {{.body = "中文 answer"}, "success check 中文 answer"},
        {{.body = ""}, "success check "},
        {{.body = "bad \xff\xfe bytes"}, "success check (nothing)"},
        {{.body = "\xed\xa0\x80 surrogate"}, "success check (nothing)"},
        {{.body = R"({"code":1})" + std::string(net::Connection::kLargestAnswerBytes, ' ')},
         "success check (nothing)"},
    };
    for (const auto& c : cases) {
        server.answer("/index.php", c.reply);
        // A fresh recorder for each case, so each case expects exactly one answer.
        auto recorder = std::make_shared<RecordingDelegate>();
        // Passing no body: the final check shows this posts an empty body.
        transport->requestService(std::nullopt, settings.accountBaseAddress + "getusernameexist", "check", recorder);
        ASSERT_TRUE(runUntil([&] { return !recorder->answers.empty(); }));
        EXPECT_EQ(recorder->answers, (std::vector<std::string>{c.expected}));
    }
    EXPECT_EQ(server.requests().front().body, "");
}

TEST_F(ServiceUserRequestTest, RefusedConnectionsAndUnstartableRequestsFailWithTheirTag) {
    testing_support::ClosedPort closed;
    // ClosedPort gives a URL whose connection is refused, which surfaces as CannotConnect with the
    // request's tag.
    transport->requestService("body", closed.url("/index.php?r=user/login"), "login", delegate);
    ASSERT_TRUE(runUntil([&] { return !delegate->answers.empty(); }));
    EXPECT_EQ(delegate->answers.back(), "fail login " + std::to_string(static_cast<int>(net::ErrorKind::CannotConnect)));

    // A scheme the transport cannot start still fails asynchronously: the delegate hears nothing
    // during the call and gets ErrorKind::Other on a later loop turn.
    transport->requestService("body", "ftp://127.0.0.1/index.php", "out", delegate);
    EXPECT_EQ(delegate->answers.size(), 1u);  // never inside the call
    ASSERT_TRUE(runUntil([&] { return delegate->answers.size() == 2; }));
    EXPECT_EQ(delegate->answers.back(), "fail out " + std::to_string(static_cast<int>(net::ErrorKind::Other)));
    EXPECT_EQ(transport->requestsInFlight(), 0u);
}

TEST_F(ServiceUserRequestTest, ARequestTimesOutAfterThirtySeconds) {
    // The manual clock makes the timeout exact: 29.9 s gives no answer, and another 0.1 s,
    // reaching 30 s, gives TimedOut. The server delays 60 s, so it never answers first.
    auto clock = std::make_shared<ns::ManualClock>();
    ns::RunLoop::main().setClock(clock);
    server.answer("/index.php", ScriptedReply{.body = "late", .delaySeconds = 60});
    transport->requestService("body", settings.accountBaseAddress + "register", "register", delegate);
    // Waits until the server holds the request, so the timer is already running before the clock
    // moves.
    ASSERT_TRUE(runUntil([&] { return server.requestCount() == 1; }));

    clock->advance(29.9);
    EXPECT_TRUE(delegate->answers.empty());
    clock->advance(0.1);
    EXPECT_EQ(delegate->answers,
              (std::vector<std::string>{"fail register " + std::to_string(static_cast<int>(net::ErrorKind::TimedOut))}));
}

TEST_F(ServiceUserRequestTest, OverlappingRequestsWithOneTagEachReachTheirOwnDelegate) {
    // The first answer is held halfway while the second one begins and ends.
    server.answer("/index.php", [](const testing_support::RecordedRequest& request) {
        // The first reply stalls partway (holdBodyAfter 6) until releaseHeldBodies, so the second
        // request begins and ends inside it.
        return request.body == "first" ? ScriptedReply{.body = "answer to first", .holdBodyAfter = 6}
                                       : ScriptedReply{.body = "answer to second"};
    });
    auto first = std::make_shared<RecordingDelegate>();
    auto second = std::make_shared<RecordingDelegate>();
    transport->requestService("first", settings.accountBaseAddress + "SendPhoneVerifyCode", "getCode", first);
    ASSERT_TRUE(runUntil([&] { return server.requestCount() == 1; }));
    // Both requests use the tag "getCode". Each delegate still gets only its own body, so answers
    // are routed per request rather than per tag.
    transport->requestService("second", settings.accountBaseAddress + "SendPhoneVerifyCode", "getCode", second);
    ASSERT_TRUE(runUntil([&] { return !second->answers.empty(); }));
    server.releaseHeldBodies();
    ASSERT_TRUE(runUntil([&] { return !first->answers.empty(); }));

    EXPECT_EQ(first->answers, (std::vector<std::string>{"success getCode answer to first"}));
    EXPECT_EQ(second->answers, (std::vector<std::string>{"success getCode answer to second"}));
}

// Writes what it hears where the test can still read it after the delegate is gone.
class ForwardingDelegate : public ServiceUserRequestDelegate {
public:
    // Keeps a reference to a vector owned by the test, which outlives this delegate.
    explicit ForwardingDelegate(std::vector<std::string>& heard) : heard_(heard) {}
    void resultSuccess(const std::optional<std::string>&, const std::string& tag) override {
        heard_.push_back("success " + tag);
    }
    void resultFaile(const net::Error&, const std::string& tag) override { heard_.push_back("fail " + tag); }

private:
    std::vector<std::string>& heard_;
};

TEST_F(ServiceUserRequestTest, ARequestWhoseDelegateIsGoneDeliversNothing) {
    server.answer("/index.php", ScriptedReply{.body = "answer"});
    std::vector<std::string> heard;
    auto gone = std::make_shared<ForwardingDelegate>(heard);
    std::weak_ptr<ForwardingDelegate> watch = gone;
    transport->requestService("body", settings.accountBaseAddress + "logout", "out", gone);
    // Drops the only strong reference; the expired check shows the transport holds no strong
    // reference to the delegate.
    gone.reset();
    EXPECT_TRUE(watch.expired());
    // With no delegate left to signal, the test waits for the in-flight count. The request still
    // reaches the server, yet nothing is heard.
    ASSERT_TRUE(runUntil([&] { return transport->requestsInFlight() == 0; }));
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
