#pragma once

#include <functional>
#include <optional>
#include <string>

namespace web {

class WebView;

// The web engine behind one WebView: headless in tests, WebKitGTK on the desktop. The engine
// reports back through the WebView's engine* operations; an engine on screen follows the
// view's frame and background colour itself. Main thread only.
class WebViewBackend {
public:
    virtual ~WebViewBackend() = default;

    // Loads the URL after asking the view (engineShouldNavigate), as for every navigation.
    virtual void load(const std::string& url) = 0;
    virtual void stopLoading() = 0;
    using SnapshotCompletion = std::function<void(std::optional<std::string> png)>;

    // Sends the script to the page and returns at once; scripts reach the page in the order sent.
    virtual void evaluateScript(const std::string& script) = 0;
    // The page as a PNG of the view's size, or nothing when it cannot be drawn; the completion
    // runs once, now or when the engine has drawn.
    virtual void snapshotPng(SnapshotCompletion completion) = 0;
};

}  // namespace web
