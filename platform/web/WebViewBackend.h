#pragma once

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
    // Runs the script in the page and answers its result as text ("" when there is none).
    virtual std::string evaluateScript(const std::string& script) = 0;
    // The page as a PNG of the view's size, or nothing when it cannot be drawn.
    virtual std::optional<std::string> snapshotPng() = 0;
};

}  // namespace web
