#include <gtest/gtest.h>

#include "platform/web/WebView.h"
#include "tests/desktop/DecodedPng.h"
#include "tests/desktop/DesktopTest.h"

namespace {

using testing_support::DesktopTest;

class WebKitEngineTest : public DesktopTest {};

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
