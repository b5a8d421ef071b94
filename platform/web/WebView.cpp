/*
 * Routes a view's loads, scripts and snapshots to an engine made on first need, and passes the
 * engine's reports on to a delegate held by weak pointer. backend() builds the engine once, from
 * the process-wide factory or, when that is empty or returns null, from the headless engine. Each
 * report takes a strong reference to the view before it calls the delegate. A snapshot result is
 * re-posted to the main run loop, tied to a weak reference to the view.
 */
#include "platform/web/WebView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimingMarks.h"
#include "platform/web/HeadlessWebViewBackend.h"

namespace web {

namespace {

// A function-local static exists at first use, whatever the order of static initialisation. It is
// shared by all WebViews and is empty until set.
WebView::BackendFactory& backendFactory() {
    static WebView::BackendFactory factory;
    return factory;
}

}  // namespace

// backend() reads the factory only while a view has no engine, so a change reaches only views
// whose engine is not yet made.
void WebView::setBackendFactory(BackendFactory factory) { backendFactory() = std::move(factory); }

WebView::WebView(const ui::Rect& frame) : ui::View(frame) {}

WebView::~WebView() = default;

void WebView::loadRequest(const std::string& url) {
    auto& engine = backend();
    // After the engine is made, as a bare window makes its view before it loads.
    ns::TimingMarks::mark("page load requested");
    engine.load(url);
}

void WebView::stopLoading() { backend().stopLoading(); }

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    backend().evaluateScript(script);
    return {};
}

void WebView::snapshotPng(WebViewBackend::SnapshotCompletion completion) {
    // The engine may call back at once or later. Either way, the caller's completion is posted to
    // the main run loop, so it never runs inside this call.
    backend().snapshotPng([owner = weak_from_this(), completion = std::move(completion)](auto png) mutable {
        ns::RunLoop::main().dispatchAsync(owner, [completion = std::move(completion), png = std::move(png)] {
            completion(png);
        });
    });
}

WebViewBackend& WebView::backend() {
    if (!backend_) {
        // A factory that returns null falls through to the headless engine on the next line.
        if (auto& factory = backendFactory()) backend_ = factory(*this);
        if (!backend_) backend_ = std::make_unique<HeadlessWebViewBackend>(*this);
    }
    return *backend_;
}

bool WebView::engineShouldNavigate(const std::string& url, NavigationType type) {
    // Held for the call: the delegate may drop the view that asks.
    auto self = shared_from_this();
    auto delegate = delegate_.lock();
    // With no delegate, whether never set or already gone, every navigation is allowed.
    return !delegate || delegate->webViewShouldStartLoadWithRequest(*this, url, type);
}

void WebView::engineDidStartLoad(const std::string& url) {
    ns::TimingMarks::mark("page load started");
    // shared_from_this needs the view to be owned by a shared_ptr; otherwise it throws
    // std::bad_weak_ptr.
    auto self = shared_from_this();
    // Set when a load starts. A later failure does not reset it, so it keeps the URL that was
    // attempted.
    currentUrl_ = url;
    if (auto delegate = delegate_.lock()) delegate->webViewDidStartLoad(*this);
}

void WebView::engineDidFinishLoad() {
    ns::TimingMarks::mark("page loaded");
    auto self = shared_from_this();
    if (auto delegate = delegate_.lock()) delegate->webViewDidFinishLoad(*this);
}

void WebView::engineDidFailLoad(int errorCode) {
    auto self = shared_from_this();
    if (auto delegate = delegate_.lock()) delegate->webViewDidFailLoadWithError(*this, errorCode);
}

}  // namespace web
