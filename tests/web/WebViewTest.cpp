/*
 * Checks WebView on the headless backend. Scripts run from inside the delegate's navigation
 * callback reach the backend in the order sent and return empty strings. Snapshots are delivered
 * on a later turn of the main run loop and are dropped once the view is gone. The backend is made
 * by the installed factory only when first needed, and only once.
 */
#include "platform/web/WebView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/web/HeadlessWebViewBackend.h"
#include "tests/support/UiTest.h"

namespace {

// Answers each command of the page with the scripts it was given for it, in order.
class ScriptingDelegate : public web::WebViewDelegate {
public:
    // For each request, runs three numbered scripts and then refuses the navigation.
    bool webViewShouldStartLoadWithRequest(web::WebView& view, const std::string& url,
                                           web::NavigationType) override {
        for (int part = 1; part <= 3; ++part) {
            answers.push_back(view.stringByEvaluatingJavaScriptFromString(url + " part " + std::to_string(part)));
        }
        return false;
    }
    std::vector<std::string> answers;
};

class WebViewTest : public testing_support::UiTest {
protected:
    web::HeadlessWebViewBackend& engine() { return dynamic_cast<web::HeadlessWebViewBackend&>(view->backend()); }

    std::shared_ptr<web::WebView> view = std::make_shared<web::WebView>(ui::Rect(0, 0, 40, 30));
};

TEST_F(WebViewTest, ACommandsScriptsReachThePageInTheOrderSentAfterIt) {
    auto delegate = std::make_shared<ScriptingDelegate>();
    view->setDelegate(delegate);

    engine().navigate("app://first");
    engine().navigate("app://second");

    EXPECT_EQ(engine().scripts(),
              (std::vector<std::string>{"app://first part 1", "app://first part 2", "app://first part 3",
                                        "app://second part 1", "app://second part 2", "app://second part 3"}));
    // Each of the six evaluations returns an empty string.
    EXPECT_EQ(delegate->answers, std::vector<std::string>(6, "")) << "scripts are one-way";
}

// The first snapshot arrives on the next runOnce and starts with the PNG signature. With snapshots
// turned off, the callback gets nullopt. A request made just before view.reset never calls back.
TEST_F(WebViewTest, ASnapshotArrivesOnALaterTurnOnlyWhileTheViewLives) {
    std::vector<std::optional<std::string>> shots;
    const auto keep = [&](std::optional<std::string> png) { shots.push_back(std::move(png)); };
    view->snapshotPng(keep);
    EXPECT_TRUE(shots.empty()) << "not inside the call";
    ns::RunLoop::main().runOnce(0);
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_TRUE(shots[0].has_value());
    EXPECT_TRUE(shots[0]->starts_with("\x89PNG"));

    engine().setSnapshotsAvailable(false);
    view->snapshotPng(keep);
    ns::RunLoop::main().runOnce(0);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_FALSE(shots[1].has_value()) << "a page that cannot be drawn";

    view->snapshotPng(keep);
    view.reset();
    ns::RunLoop::main().runOnce(0);
    EXPECT_EQ(shots.size(), 2u) << "the view went first";
}

// Counts the engines made; each is the headless one.
class CountingEngines {
public:
    // Installs a factory that counts each backend it makes. The destructor clears it with an empty
    // function. Copying is deleted because the lambda captures this.
    CountingEngines() {
        web::WebView::setBackendFactory([this](web::WebView& view) {
            ++made;
            return std::make_unique<web::HeadlessWebViewBackend>(view);
        });
    }
    ~CountingEngines() { web::WebView::setBackendFactory({}); }
    CountingEngines(const CountingEngines&) = delete;
    CountingEngines& operator=(const CountingEngines&) = delete;

    int made = 0;
};

// Neither setHidden nor setScalesPageToFit makes a backend. Each need, run twice, makes exactly
// one.
TEST_F(WebViewTest, AnEngineIsMadeAtTheFirstNeedAndOnlyOnce) {
    const std::vector<std::pair<const char*, std::function<void(web::WebView&)>>> needs = {
        {"load", [](web::WebView& page) { page.loadRequest("file:///index.html"); }},
        {"script", [](web::WebView& page) { page.stringByEvaluatingJavaScriptFromString("f();"); }},
        {"stop", [](web::WebView& page) { page.stopLoading(); }},
        {"snapshot", [](web::WebView& page) { page.snapshotPng([](auto) {}); }},
        {"a look at the engine", [](web::WebView& page) { page.backend(); }},
    };
    for (const auto& [name, need] : needs) {
        // The counting factory is installed before the page is created, so whatever backend the
        // page makes is counted.
        CountingEngines engines;
        auto page = std::make_shared<web::WebView>(ui::Rect(0, 0, 40, 30));
        page->setHidden(true);
        page->setScalesPageToFit(true);
        EXPECT_EQ(engines.made, 0) << name << ": a web view nothing needed yet";
        need(*page);
        need(*page);
        EXPECT_EQ(engines.made, 1) << name;
    }
}

}  // namespace
