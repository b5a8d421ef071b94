#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/WebKitWebViewBackend.h"
#include "platform/web/WebView.h"
#include "tests/desktop/DecodedPng.h"
#include "tests/desktop/DesktopTest.h"
#include "tests/desktop/PageScript.h"
#include "tests/support/ClosedPort.h"

namespace {

using testing_support::DesktopTest;

class WebKitEngineTest : public DesktopTest {};

// What a web view tells its delegate, a load's start with the address it shows.
class LoadEvents : public web::WebViewDelegate {
public:
    void webViewDidStartLoad(web::WebView& view) override {
        events.push_back("start " + view.currentUrl());
    }
    void webViewDidFinishLoad(web::WebView&) override { events.push_back("finish"); }
    void webViewDidFailLoadWithError(web::WebView&, int) override { events.push_back("fail"); }

    std::vector<std::string> events;
};

// The engine's own error page would load in the failed page's place and report as a page that
// loaded; the delegate decides what the player sees instead.
TEST_F(WebKitEngineTest, ALoadThatFailsIsOneFailureAndNoPageOfTheEngine) {
    launch();
    const auto view = std::make_shared<web::WebView>(ui::Rect(0, 0, 320, 240));
    const auto delegate = std::make_shared<LoadEvents>();
    view->setDelegate(delegate);
    const testing_support::ClosedPort closed;
    const auto refused = closed.url("/cashier");
    view->loadRequest(refused);
    const auto& events = delegate->events;
    ASSERT_TRUE(
        waitFor([&] { return std::find(events.begin(), events.end(), "fail") != events.end(); }));

    // A script's answer comes after whatever the failure led the engine to do in the page.
    EXPECT_EQ(
        testing_support::evaluateInPage(*view, "document.body ? document.body.innerText : ''"), "");
    view->loadRequest("about:blank");
    ASSERT_TRUE(waitFor([&] { return events.back() == "finish"; }));
    EXPECT_EQ(events, (std::vector<std::string>{"start " + refused, "fail", "start about:blank",
                                                "finish"}));

    // Left to the engine, a failure would start loading the engine's own page at once.
    auto* engine =
        WEBKIT_WEB_VIEW(dynamic_cast<desktop::WebKitWebViewBackend&>(view->backend()).widget());
    GError* error =
        g_error_new_literal(WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FAILED, "refused");
    gboolean handled = FALSE;
    g_signal_emit_by_name(engine, "load-failed", WEBKIT_LOAD_STARTED, refused.c_str(), error,
                          &handled);
    g_error_free(error);
    EXPECT_STREQ(webkit_web_view_get_uri(engine), "about:blank");
}

TEST_F(WebKitEngineTest, PageCommandsReachTheDelegateAndItsScriptsRunInThePageInOrder) {
    launch();
    ASSERT_TRUE(waitFor([&] { return container().navigations.size() >= 4; }));

    const auto page = "file://" + (bundle() / "www" / "index.html").string();
    EXPECT_EQ(container().navigations,
              (std::vector<std::string>{page, "dizuvodova://hello/first%20arg",
                                        "dizuvodova://bye/%E5%86%8D%E8%A7%81%201",
                                        "https://example.invalid/elsewhere.html"}));
    EXPECT_EQ(container().scripts, (std::vector<std::string>{R"(answer("hello");)", R"(answer("bye");)"}));
    EXPECT_EQ(evaluate("JSON.stringify(window.received)"), R"(["hello","bye"])");
    // Refused navigations, commands included, leave the page where it is and fail nothing.
    EXPECT_EQ(evaluate("location.href"), page);
    EXPECT_EQ(container().loadEvents, (std::vector<std::string>{"start", "finish"}));
    EXPECT_EQ(container().webView()->currentUrl(), page);
}

TEST_F(WebKitEngineTest, ScriptsGoOneWayAndRunInTheOrderSentAFailingOneStoppingNoOther) {
    launch();
    auto page = container().webView();
    for (const char* script : {"window.sent = '1';", "window.sent += '2';", "throw new Error('no');",
                               "notDefinedAnywhere();", "window.sent += '训练营';"}) {
        EXPECT_EQ(page->stringByEvaluatingJavaScriptFromString(script), "") << script;
    }
    EXPECT_EQ(evaluate("window.sent"), "12训练营");
}

TEST_F(WebKitEngineTest, ABurstOfCommandsIsAnsweredOnceEachInTheOrderSent) {
    launch();
    ASSERT_TRUE(waitFor([&] { return container().navigations.size() >= 4; }));
    constexpr int kCommands = 1000;
    const auto answered = container().scripts.size();

    // Each command in a frame of its own, so that none replaces the one before.
    evaluate("burst(" + std::to_string(kCommands) + ")");

    ASSERT_TRUE(waitFor([&] { return container().scripts.size() >= answered + kCommands; }));
    std::string expected = "[";
    for (int i = 0; i < kCommands; ++i) expected += (i ? ",\"b" : "\"b") + std::to_string(i) + "\"";
    expected += "]";
    EXPECT_EQ(evaluate("JSON.stringify(window.received.slice(2))"), expected);
}

TEST_F(WebKitEngineTest, ASnapshotShowsThePageAtTheViewsSizeInPixels) {
    launch();
    std::optional<std::optional<std::string>> png;
    container().webView()->snapshotPng([&](std::optional<std::string> shot) { png = std::move(shot); });
    ASSERT_TRUE(waitFor([&] { return png.has_value(); }));
    ASSERT_TRUE(png->has_value());
    const auto picture = testing_support::DecodedPng(**png);
    // The phone's page turned to landscape, two pixels a point.
    EXPECT_EQ(picture.width(), 960);
    EXPECT_EQ(picture.height(), 640);
    EXPECT_EQ(picture.pixel(480, 320), 0xff00ff00u);
}

}  // namespace
