/*
 * Exercises ServiceRequest against a local HTTP server. It covers posting bodies, handing each
 * answer back with its tag, turning status and bytes into optional text, reporting transport
 * failures, and cancelling. A RecordingPage set as the client's delegate logs each resultSuccess
 * and resultFaile with its tag. Tests pump the main run loop until the expected number of events
 * has arrived, then compare the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "libs/ZEpay/ServiceRequest.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using testing_support::LocalHttpServer;

// The payment centre page's side: every answer and failure in arrival order.
class RecordingPage : public ServiceRequestDelegate {
public:
    struct Event {
        std::string kind;  // "success" or "failure"
        std::optional<std::string> text;
        std::string tag;
        // The defaulted equality lets a test compare a whole event vector in one check.
        bool operator==(const Event&) const = default;
        // A missing text prints as (none) in failure messages, so it is told apart from an empty
        // answer.
        friend void PrintTo(const Event& event, std::ostream* out) {
            *out << event.kind << " " << event.text.value_or("(none)") << " @" << event.tag;
        }
    };

    void resultSuccess(const std::optional<std::string>& text, const std::string& url) override {
        events.push_back({"success", text, url});
    }
    // Failures are logged without text, and the error's details are not compared.
    void resultFaile(const net::Error&, const std::string& url) override {
        events.push_back({"failure", std::nullopt, url});
    }

    std::vector<Event> events;
};

class ServiceRequestTest : public ::testing::Test {
protected:
    ServiceRequestTest() { client->setDelegate(page); }

    static bool runUntil(const std::function<bool()>& condition) {
        return ns::RunLoop::main().runUntil(condition, 10);
    }
    // Waits until at least the given number of events have been logged; extra events are caught by
    // the checks that follow.
    bool runUntilEvents(std::size_t count) {
        return runUntil([&] { return page->events.size() >= count; });
    }

    LocalHttpServer server;
    std::shared_ptr<RecordingPage> page = std::make_shared<RecordingPage>();
    std::shared_ptr<ServiceRequest> client = ServiceRequest::create();
};

TEST_F(ServiceRequestTest, PostsTheBodyToTheSignedAddressAndAnswersUnderTheTag) {
    server.answer("/zepay/sdkps", {.body = R"({"result":{"code":0}})"});
    // The query string and the body's + / = characters must arrive unchanged, as the checks on
    // target and body show.
    client->requestService("Zm9vYmFy+/==", server.url("/zepay/sdkps?sign=0a1b&c"), "tag-sdkps");
    // The client reports a request in flight straight after sending, before any answer arrives.
    EXPECT_TRUE(client->isRequest());
    ASSERT_TRUE(runUntilEvents(1));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/zepay/sdkps?sign=0a1b&c");
    EXPECT_EQ(requests[0].body, "Zm9vYmFy+/==");
    EXPECT_EQ(page->events[0],
              (RecordingPage::Event{"success", R"({"result":{"code":0}})", "tag-sdkps"}));
    EXPECT_FALSE(client->isRequest()) << "an answered request is forgotten";
}

// Any HTTP status counts as an answer. A 500 still arrives as resultSuccess with its text, and an
// empty body gives "" rather than no text.
TEST_F(ServiceRequestTest, AnyStatusIsAnAnswerAndBytesThatAreNotUtf8OrTooManyGiveNoText) {
    const struct {
        std::string path;
        int status;
        std::string body;
        std::optional<std::string> text;
    } cases[] = {
        {"/error", 500, "<html>Internal error</html>", "<html>Internal error</html>"},
        {"/empty", 200, "", ""},
        {"/binary", 200, "ok \xff\xfe", std::nullopt},
        {"/surrogate", 200, "\xed\xa0\x80", std::nullopt},
        {"/chinese", 200, "金币", "金币"},
        {"/too-large", 200, std::string(net::Connection::kLargestAnswerBytes + 1, 'x'),
         std::nullopt},
    };
    for (const auto& c : cases) {
        server.answer(c.path, {.status = c.status, .body = c.body});
        page->events.clear();
        // The path doubles as the tag, so each event can be matched to its case.
        client->requestService("body", server.url(c.path), c.path);
        ASSERT_TRUE(runUntilEvents(1)) << c.path;
        EXPECT_EQ(page->events[0], (RecordingPage::Event{"success", c.text, c.path}));
    }
}

TEST_F(ServiceRequestTest, TransportFailuresReachThePageUnderTheTag) {
    testing_support::ClosedPort closed;
    // A refused connection and an address that cannot start both end as failures under their own
    // tags.
    client->requestService("body", closed.url("/zepay/sdkmd?sign=X"), "tag-refused");
    client->requestService("body", "no scheme at all", "tag-unstartable");
    ASSERT_TRUE(runUntilEvents(2));
    std::vector<std::string> tags;
    for (const auto& event : page->events) {
        EXPECT_EQ(event.kind, "failure");
        tags.push_back(event.tag);
    }
    // The two failures may arrive in either order, so the tags are sorted before comparing.
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(tags, (std::vector<std::string>{"tag-refused", "tag-unstartable"}));
    EXPECT_FALSE(client->isRequest());
}

TEST_F(ServiceRequestTest, OverlappingAnswersKeepTheirOwnBytes) {
    // The slow answer stops after 5 bytes, so the quick one arrives while the slow one is half
    // read.
    server.answer("/slow", {.body = "slow answer, held in the middle", .holdBodyAfter = 5});
    server.answer("/quick", {.body = "quick answer"});
    client->requestService("a", server.url("/slow"), "slow");
    // The test waits until the server holds the slow request before sending the quick one, so the
    // two overlap.
    ASSERT_TRUE(runUntil([&] { return server.requestCount() == 1; }));
    client->requestService("b", server.url("/quick"), "quick");
    ASSERT_TRUE(runUntilEvents(1));
    server.releaseHeldBodies();
    ASSERT_TRUE(runUntilEvents(2));
    // The quick answer arrives first, and the slow one arrives whole with its own bytes, unmixed
    // with the quick one's.
    EXPECT_EQ(page->events, (std::vector<RecordingPage::Event>{
                                {"success", "quick answer", "quick"},
                                {"success", "slow answer, held in the middle", "slow"}}));
}

TEST_F(ServiceRequestTest, StopCancelsEveryRequestInFlightAndNothingArrivesForThem) {
    client->stopRequest();  // nothing in flight: nothing happens
    EXPECT_FALSE(client->isRequest());

    server.answer("/held", {.body = "never read", .holdBodyAfter = 0});
    client->requestService("a", server.url("/held"), "first");
    client->requestService("b", server.url("/held"), "second");
    ASSERT_TRUE(runUntil([&] { return server.requestCount() == 2; }));
    // An unstartable request is added just before the stop. Its failure does not arrive either, as
    // the final log shows.
    client->requestService("c", "no scheme at all", "unstartable");
    client->stopRequest();
    EXPECT_FALSE(client->isRequest());
    server.releaseHeldBodies();

    server.answer("/after", {.body = "after the stop"});
    // The client still works after the stop, and only this request's event reaches the page.
    client->requestService("d", server.url("/after"), "after");
    ASSERT_TRUE(runUntilEvents(1));
    EXPECT_EQ(page->events,
              (std::vector<RecordingPage::Event>{{"success", "after the stop", "after"}}));
}

TEST_F(ServiceRequestTest, DroppingTheClientCancelsItsRequests) {
    server.answer("/held", {.body = "never read", .holdBodyAfter = 0});
    client->requestService("a", server.url("/held"), "dropped");
    ASSERT_TRUE(runUntil([&] { return server.requestCount() == 1; }));
    // Dropping the last reference to the client cancels its request, so the released held body
    // never reaches the page.
    client.reset();
    server.releaseHeldBodies();

    auto next = ServiceRequest::create();
    // A new client on the same page shows that only the new request's answer arrives.
    next->setDelegate(page);
    server.answer("/after", {.body = "next"});
    next->requestService("b", server.url("/after"), "after");
    ASSERT_TRUE(runUntilEvents(1));
    EXPECT_EQ(page->events, (std::vector<RecordingPage::Event>{{"success", "next", "after"}}));
}

}  // namespace
