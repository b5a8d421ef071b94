#include "tests/desktop/DesktopTest.h"

#include <algorithm>

#include "platform/desktop/MainContext.h"
#include "platform/desktop/WebKitWebViewBackend.h"
#include "platform/web/WebView.h"
#include "tests/support/UiTest.h"

namespace testing_support {

DesktopTest::~DesktopTest() {
    application.reset();
    resetUiModel();
}

std::filesystem::path DesktopTest::bundle() {
    return std::filesystem::path(DIZUVODOVA_SOURCE_DIR) / "tests" / "desktop" / "bundle";
}

desktop::Options DesktopTest::options(std::vector<std::string> urls) const {
    desktop::Options options;
    options.home = home.path();
    options.bundle = bundle();
    options.urls = std::move(urls);
    return options;
}

void DesktopTest::launch(desktop::DesktopApplication::Instance instance) {
    application = std::make_unique<desktop::DesktopApplication>(
        options(), [delegate = delegate] { return delegate; }, instance);
    ASSERT_TRUE(application->start());
    ASSERT_TRUE(waitFor([&] {
        const auto& events = container().loadEvents;
        return std::find(events.begin(), events.end(), "finish") != events.end();
    })) << "the page did not load";
}

bool DesktopTest::waitFor(const std::function<bool()>& condition) {
    return desktop::MainContext::runUntil(condition, kBoundSeconds);
}

std::string DesktopTest::evaluate(const std::string& script) const {
    struct Answer {
        bool arrived = false;
        std::string text;
    };
    auto answer = std::make_shared<Answer>();
    auto& engine = dynamic_cast<desktop::WebKitWebViewBackend&>(container().webView()->backend());
    const auto finished = [](GObject* view, GAsyncResult* result, gpointer data) {
        const std::unique_ptr<std::shared_ptr<Answer>> answer(static_cast<std::shared_ptr<Answer>*>(data));
        if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr)) {
            if (!jsc_value_is_undefined(value) && !jsc_value_is_null(value)) {
                char* text = jsc_value_to_string(value);
                (*answer)->text = text;
                g_free(text);
            }
            g_object_unref(value);
        }
        (*answer)->arrived = true;
    };
    webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(engine.widget()), script.data(),
                                        static_cast<gssize>(script.size()), nullptr, nullptr, nullptr, finished,
                                        new std::shared_ptr<Answer>(answer));
    EXPECT_TRUE(waitFor([&] { return answer->arrived; })) << "the page did not answer " << script;
    return answer->text;
}

}  // namespace testing_support
