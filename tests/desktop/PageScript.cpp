/*
 * Evaluates a script in a web view's WebKit widget and returns the string form of its result. It
 * waits for the asynchronous result by turning GLib's main context for at most 30 seconds. The
 * result travels from WebKit's completion callback to the waiting loop through a shared Answer's
 * flag and text.
 */
#include "tests/desktop/PageScript.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/desktop/MainContext.h"
#include "platform/desktop/WebKitWebViewBackend.h"
#include "platform/web/WebView.h"

namespace testing_support {

namespace {

constexpr double kBoundSeconds = 30;

}  // namespace

std::string evaluateInPage(web::WebView& view, const std::string& script) {
    struct Answer {
        bool arrived = false;
        std::string text;
    };
    // A heap copy of this pointer goes to WebKit as user data, so even if the wait times out and
    // this function returns, the callback writes into a live Answer; it then frees the copy
    // through unique_ptr.
    auto answer = std::make_shared<Answer>();
    // Throws std::bad_cast when the view is not backed by the WebKit engine.
    auto& engine = dynamic_cast<desktop::WebKitWebViewBackend&>(view.backend());
    const auto finished = [](GObject* source, GAsyncResult* result, gpointer data) {
        const std::unique_ptr<std::shared_ptr<Answer>> answer(static_cast<std::shared_ptr<Answer>*>(data));
        // A failed evaluation leaves the text empty, and so does an undefined or null result.
        if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, nullptr)) {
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
    EXPECT_TRUE(desktop::MainContext::runUntil([&] { return answer->arrived; }, kBoundSeconds))
        << "the page did not answer " << script;
    return answer->text;
}

}  // namespace testing_support
