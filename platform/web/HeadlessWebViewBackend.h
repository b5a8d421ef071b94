#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/web/WebViewBackend.h"
#include "platform/web/WebViewDelegate.h"

namespace web {

// The engine of tests: it records every load and script, and lets a test act as the page
// (navigate, finish or fail a load). Scripts answer "" unless a test sets an answerer.
class HeadlessWebViewBackend : public WebViewBackend {
public:
    explicit HeadlessWebViewBackend(WebView& view) : view_(view) {}

    void load(const std::string& url) override;
    void stopLoading() override;
    std::string evaluateScript(const std::string& script) override;
    std::optional<std::string> snapshotPng() override;

    const std::vector<std::string>& scripts() const { return scripts_; }
    const std::vector<std::string>& loadedUrls() const { return loadedUrls_; }
    void clearScripts() { scripts_.clear(); }
    void setScriptAnswerer(std::function<std::string(const std::string&)> answerer) {
        answerer_ = std::move(answerer);
    }
    // Snapshots fail while this is off, as a page that cannot be drawn.
    void setSnapshotsAvailable(bool available) { snapshotsAvailable_ = available; }

    // The page navigates (a link, a form, a script setting location); answers whether the
    // delegate let it load. A load that starts stays in progress until finished or failed.
    bool navigate(const std::string& url, NavigationType type = NavigationType::LinkClicked);
    void finishLoad();
    void failLoad(int errorCode);

private:
    WebView& view_;
    std::vector<std::string> scripts_;
    std::vector<std::string> loadedUrls_;
    std::function<std::string(const std::string&)> answerer_;
    bool snapshotsAvailable_ = true;
};

}  // namespace web
