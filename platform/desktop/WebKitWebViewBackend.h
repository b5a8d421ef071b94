#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/desktop/CairoHandles.h"
#include "platform/ui/Color.h"
#include "platform/web/WebViewBackend.h"
#include "platform/web/WebViewDelegate.h"

namespace web {
class WebView;
}

namespace desktop {

// The engine of a web view on the desktop: a WebKitGTK view. Every navigation of the page is
// put to the web view (engineShouldNavigate) on the run loop's next turn, and load events
// reach it the same way, in the order they came (see MainContext). A navigation the engine
// cannot load (the application's commands) is ignored at once, so the page goes on at once;
// others wait for the web view's answer and are ignored when refused, so the page stays.
// Scripts are sent one-way; snapshots come back to a completion. The stage places the widget
// in the window at the view's frame. Main thread only; owned by its web view.
class WebKitWebViewBackend : public web::WebViewBackend {
public:
    using SurfaceCompletion = std::function<void(Surface)>;

    // Makes every new web::WebView use this engine; `afterLoadAsked`, when given, runs each time
    // a page load has been asked of an engine (the first one starts the engine's processes).
    static void install(std::function<void()> afterLoadAsked = {});

    WebKitWebViewBackend(web::WebView& view, std::function<void()> afterLoadAsked = {});
    ~WebKitWebViewBackend() override;

    void load(const std::string& url) override;
    void stopLoading() override;
    void evaluateScript(const std::string& script) override;
    void snapshotPng(SnapshotCompletion completion) override;

    // The visible page at the widget's size in pixels, to the completion once the engine has
    // drawn it (from GLib, not on the run loop); nothing when it cannot be drawn (the widget is
    // not in a window).
    void snapshotSurface(SurfaceCompletion completion);

    GtkWidget* widget() const { return widget_; }
    // Follows the web view's background colour; without one the page's own shows.
    void followBackgroundColor();

private:
    static gboolean onDecidePolicy(WebKitWebView* engine, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self);
    static void onLoadChanged(WebKitWebView* engine, WebKitLoadEvent event, gpointer self);
    static gboolean onLoadFailed(WebKitWebView* engine, WebKitLoadEvent event, gchar* uri, GError* error,
                                 gpointer self);
    static void onWebProcessTerminated(WebKitWebView* engine, WebKitWebProcessTerminationReason reason,
                                       gpointer self);

    WebKitWebView* engine() const { return WEBKIT_WEB_VIEW(widget_); }
    // The report reaches the web view on the run loop's next turn, if the view still lives.
    void toModel(std::function<void(web::WebView&)> report);
    // A navigation the engine cannot load (a page command) reaches the web view at once, unless
    // earlier reports still wait for their turn.
    void commandToModel(std::string url, web::NavigationType type);

    web::WebView& view_;
    std::function<void()> afterLoadAsked_;
    GtkWidget* widget_;
    bool loadFailed_ = false;
    std::optional<ui::Color> shownBackground_;
};

}  // namespace desktop
