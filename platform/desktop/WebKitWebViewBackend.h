#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/desktop/CairoHandles.h"
#include "platform/ui/Color.h"
#include "platform/web/WebViewBackend.h"

namespace web {
class WebView;
}

namespace desktop {

// The engine of a web view on the desktop: a WebKitGTK view. Every navigation of the page is
// put to the web view (engineShouldNavigate) through "decide-policy" and ignored when refused,
// so the page stays; load events reach the web view; scripts and snapshots wait for their
// answer inside MainContext, bounded, so callers see them as synchronous. The stage places
// the widget in the window at the view's frame. Main thread only; owned by its web view.
class WebKitWebViewBackend : public web::WebViewBackend {
public:
    static constexpr double kScriptBoundSeconds = 10;
    static constexpr double kSnapshotBoundSeconds = 10;

    // Makes every new web::WebView use this engine.
    static void install();

    explicit WebKitWebViewBackend(web::WebView& view);
    ~WebKitWebViewBackend() override;

    void load(const std::string& url) override;
    void stopLoading() override;
    std::string evaluateScript(const std::string& script) override;
    std::optional<std::string> snapshotPng() override;

    // The visible page at the widget's size in pixels; nothing when it cannot be drawn (the
    // widget is not in a window, or the engine did not answer in time).
    Surface snapshotSurface();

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

    web::WebView& view_;
    GtkWidget* widget_;
    bool loadFailed_ = false;
    std::optional<ui::Color> shownBackground_;
};

}  // namespace desktop
