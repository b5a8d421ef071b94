#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/foundation/Url.h"
#include "platform/web/JavaScript.h"
#include "platform/web/WebView.h"
#include "tests/desktop/DesktopTest.h"
#include "tests/support/PageCallbacks.h"

namespace {

using testing_support::DesktopTest;

class PageCallbacksTest : public DesktopTest {
protected:
    void send(const std::string& script) {
        container().webView()->stringByEvaluatingJavaScriptFromString(script);
    }
};

// The engine parses every call-back; the page records what each function received and sends
// it all back in one command, as JSON.
TEST_F(PageCallbacksTest, TheEngineGivesEveryCallBackExactlyItsArguments) {
    launch();
    // The test page's own exchange ends with its fourth navigation.
    ASSERT_TRUE(waitFor([&] { return container().navigations.size() >= 4; }));
    send(
        "window.calls = [];"
        "function recordAs(name) {"
        "  window[name] = function () {"
        "    window.calls.push([name].concat(Array.prototype.slice.call(arguments)));"
        "  };"
        "}");
    const auto callbacks = testing_support::pageCallbacks();
    // The recorder replaces every call-back's function before any script runs, so no script
    // reaches the page's real handler.
    for (const auto& callback : callbacks)
        send(web::JavaScript::call("recordAs", callback.function));
    // The scripts run one by one in list order, so window.calls lines up index for index with
    // `callbacks`.
    for (const auto& callback : callbacks) send(callback.script);
    send(
        "location.href = 'dizuvodova://received/' + "
        "encodeURIComponent(JSON.stringify(window.calls));");

    const std::string reply = "dizuvodova://received/";
    ASSERT_TRUE(waitFor([&] { return container().navigations.back().starts_with(reply); }));
    const auto command = ns::Url::parse(container().navigations.back());
    ASSERT_TRUE(command);
    ASSERT_EQ(command->pathComponents().size(), 2u);
    const auto received = nlohmann::json::parse(command->pathComponents()[1]);
    // There must be one entry per call-back, so a script that calls its function twice, or not at
    // all, fails here.
    ASSERT_EQ(received.size(), callbacks.size());
    for (std::size_t i = 0; i < callbacks.size(); ++i) {
        // The expected entry is [function, ...arguments], the same shape the recorder pushes.
        auto expected = nlohmann::json::array({callbacks[i].function});
        expected.insert(expected.end(), callbacks[i].arguments.begin(),
                        callbacks[i].arguments.end());
        EXPECT_EQ(received[i], expected) << callbacks[i].text;
    }
}

}  // namespace
