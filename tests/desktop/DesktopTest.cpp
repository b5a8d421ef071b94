/*
 * Runs the desktop application inside the test process. launch builds it from options that point
 * at a fresh home folder and the source tree's test bundle, starts it, then runs the main context
 * until the recording container has logged a "finish" load event.
 */
#include "tests/desktop/DesktopTest.h"

#include <algorithm>

#include "platform/desktop/MainContext.h"
#include "platform/web/WebView.h"
#include "tests/desktop/PageScript.h"
#include "tests/support/UiTest.h"

namespace testing_support {

DesktopTest::~DesktopTest() {
    // The application is released before the UI model is reset, so it cannot change the model
    // after the reset.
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
    // The factory returns the fixture's one shared delegate, so container() reads what this
    // application recorded.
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
    return evaluateInPage(*container().webView(), script);
}

}  // namespace testing_support
