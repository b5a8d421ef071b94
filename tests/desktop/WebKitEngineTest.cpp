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

TEST_F(WebKitEngineTest, ScriptsAnswerAsTextAndNothingForNoValueOrAFailure) {
    launch();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1 + 2", "3"},
        {"'训练' + \"营\"", "训练营"},
        {"document.body === null", "false"},
        {"undefined", ""},
        {"null", ""},
        {"notDefinedAnywhere()", ""},
        {"throw new Error('no')", ""},
    };
    for (const auto& [script, answer] : cases) EXPECT_EQ(evaluate(script), answer) << script;
}

TEST_F(WebKitEngineTest, ASnapshotShowsThePageAtTheViewsSizeInPixels) {
    launch();
    const auto png = container().webView()->snapshotPng();
    ASSERT_TRUE(png.has_value());
    const auto picture = testing_support::DecodedPng(*png);
    // The phone's page turned to landscape, two pixels a point.
    EXPECT_EQ(picture.width(), 960);
    EXPECT_EQ(picture.height(), 640);
    EXPECT_EQ(picture.pixel(480, 320), 0xff00ff00u);
}

}  // namespace
