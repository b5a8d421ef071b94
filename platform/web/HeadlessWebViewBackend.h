#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/web/WebViewBackend.h"
#include "platform/web/WebViewDelegate.h"

namespace web {

// The engine of tests: it records every load and script, and lets a test act as the page
// (navigate, finish or fail a load). A snapshot is drawn at once.
class HeadlessWebViewBackend : public WebViewBackend {
public:
    explicit HeadlessWebViewBackend(WebView& view) : view_(view) {}

    void load(const std::string& url) override;
    void stopLoading() override;
    void evaluateScript(const std::string& script) override;
    void snapshotPng(SnapshotCompletion completion) override;

    const std::vector<std::string>& scripts() const { return scripts_; }
    const std::vector<std::string>& loadedUrls() const { return loadedUrls_; }
    void clearScripts() { scripts_.clear(); }
    // Told of every script as the page receives it.
    void setScriptObserver(std::function<void(const std::string&)> observer) { observer_ = std::move(observer); }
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
    std::function<void(const std::string&)> observer_;
    bool snapshotsAvailable_ = true;
};

}  // namespace web
