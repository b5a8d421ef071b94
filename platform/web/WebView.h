#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"
#include "platform/web/WebViewBackend.h"
#include "platform/web/WebViewDelegate.h"

namespace web {

// A view that shows a web page. Loading, scripts and snapshots go to its engine (the
// backend); the engine's events come back through the engine* operations and reach the
// delegate. Nothing waits for the engine: scripts are one-way, and a snapshot arrives later.
// The delegate is not owned.
class WebView : public ui::View {
public:
    using BackendFactory = std::function<std::unique_ptr<WebViewBackend>(WebView&)>;

    // The factory every new WebView gets its engine from; the headless engine by default.
    static void setBackendFactory(BackendFactory factory);

    explicit WebView(const ui::Rect& frame);
    ~WebView() override;

    void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }

    // The engine asks the delegate first, as for any navigation, and loads only on yes.
    void loadRequest(const std::string& url);
    void stopLoading();
    // Sends the script and returns "" at once (the name is the callers'; none reads a result).
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);
    // The completion runs on a later turn of the main run loop, and only while this view lives.
    void snapshotPng(WebViewBackend::SnapshotCompletion completion);

    const std::string& currentUrl() const { return currentUrl_; }
    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }

    // The engine is made at the first need (a load, a script, a snapshot, a place on the
    // screen): a hidden web view that nothing has loaded yet costs no engine.
    WebViewBackend& backend();

    // Reports of the engine.
    bool engineShouldNavigate(const std::string& url, NavigationType type);
    void engineDidStartLoad(const std::string& url);
    void engineDidFinishLoad();
    void engineDidFailLoad(int errorCode);

private:
    std::unique_ptr<WebViewBackend> backend_;
    std::weak_ptr<WebViewDelegate> delegate_;
    std::string currentUrl_;
    bool scalesPageToFit_ = false;
};

}  // namespace web
