#include "platform/desktop/WebKitWebViewBackend.h"

#include <algorithm>
#include <string_view>

#include "platform/desktop/MainContext.h"
#include "platform/desktop/PngBytes.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Screen.h"
#include "platform/web/WebView.h"

namespace desktop {

namespace {

// One engine context for the process; the page's cookies, storage and caches live in the
// application's own Library folder.
WebKitWebContext* sharedContext() {
    static WebKitWebContext* context = [] {
        const auto library = ns::Sandbox::shared().library();
        const auto data = library / "WebKit";
        const auto caches = library / "Caches" / "WebKit";
        WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
            "base-data-directory", data.c_str(), "base-cache-directory", caches.c_str(), nullptr);
        WebKitWebContext* made = webkit_web_context_new_with_website_data_manager(manager);
        g_object_unref(manager);
        return made;
    }();
    return context;
}

web::NavigationType navigationTypeOf(WebKitNavigationType type) {
    switch (type) {
        case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED: return web::NavigationType::LinkClicked;
        case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED: return web::NavigationType::FormSubmitted;
        case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD: return web::NavigationType::BackForward;
        case WEBKIT_NAVIGATION_TYPE_RELOAD: return web::NavigationType::Reload;
        case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED: return web::NavigationType::FormResubmitted;
        case WEBKIT_NAVIGATION_TYPE_OTHER: return web::NavigationType::Other;
    }
    return web::NavigationType::Other;
}

std::shared_ptr<web::WebView> lockView(const std::weak_ptr<ui::View>& view) {
    return std::static_pointer_cast<web::WebView>(view.lock());
}

// Schemes the engine loads itself; a navigation to any other (the application's own commands,
// mail, telephone) can never load, so it is ignored at once and only told to the delegate.
bool engineLoadsScheme(std::string_view url) {
    static constexpr std::string_view kLoaded[] = {"http", "https", "file", "about", "data", "blob"};
    const auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    const auto scheme = ns::Text::lowercased(url.substr(0, colon));
    return std::find(std::begin(kLoaded), std::end(kLoaded), scheme) != std::end(kLoaded);
}

// A navigation whose answer waits for the delegate's turn. Ignored if the turn never comes
// (the view went first); releases the engine's objects either way.
class PendingDecision {
public:
    PendingDecision(WebKitWebView* engine, WebKitPolicyDecision* decision, WebKitURIRequest* sameViewLoad)
        : engine_(WEBKIT_WEB_VIEW(g_object_ref(engine))),
          decision_(WEBKIT_POLICY_DECISION(g_object_ref(decision))),
          sameViewLoad_(sameViewLoad ? WEBKIT_URI_REQUEST(g_object_ref(sameViewLoad)) : nullptr) {}
    ~PendingDecision() {
        if (!decided_) webkit_policy_decision_ignore(decision_);
        if (sameViewLoad_) g_object_unref(sameViewLoad_);
        g_object_unref(decision_);
        g_object_unref(engine_);
    }
    PendingDecision(const PendingDecision&) = delete;
    PendingDecision& operator=(const PendingDecision&) = delete;

    // A page that asks for a new window gets the page in its own view, as a phone's web view does.
    void answer(bool allowed) {
        decided_ = true;
        if (allowed && !sameViewLoad_) return webkit_policy_decision_use(decision_);
        webkit_policy_decision_ignore(decision_);
        if (allowed) webkit_web_view_load_request(engine_, sameViewLoad_);
    }

private:
    WebKitWebView* engine_;
    WebKitPolicyDecision* decision_;
    WebKitURIRequest* sameViewLoad_;
    bool decided_ = false;
};

void snapshotFinished(GObject* engine, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<WebKitWebViewBackend::SurfaceCompletion> completion(
        static_cast<WebKitWebViewBackend::SurfaceCompletion*>(data));
    GError* error = nullptr;
    Surface surface(webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(engine), result, &error));
    if (error) {
        ns::log(std::string("web: no snapshot of the page: ") + error->message);
        g_error_free(error);
    }
    (*completion)(std::move(surface));
}

}  // namespace

void WebKitWebViewBackend::install(std::function<void()> afterLoadAsked) {
    web::WebView::setBackendFactory([afterLoadAsked = std::move(afterLoadAsked)](web::WebView& view) {
        return std::make_unique<WebKitWebViewBackend>(view, afterLoadAsked);
    });
}

WebKitWebViewBackend::WebKitWebViewBackend(web::WebView& view, std::function<void()> afterLoadAsked)
    : view_(view),
      afterLoadAsked_(std::move(afterLoadAsked)),
      widget_(webkit_web_view_new_with_context(sharedContext())) {
    g_object_ref_sink(widget_);
    WebKitSettings* settings = webkit_web_view_get_settings(engine());
    // Bundle pages were written for an engine that lets them read their own files and reach
    // their servers.
    webkit_settings_set_allow_file_access_from_file_urls(settings, TRUE);
    webkit_settings_set_allow_universal_access_from_file_urls(settings, TRUE);
    // A point of the screen is a CSS pixel of the page, however large the points are drawn.
    webkit_web_view_set_zoom_level(engine(), ui::Screen::main().scale());
    g_signal_connect(widget_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
    g_signal_connect(widget_, "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(widget_, "load-failed", G_CALLBACK(onLoadFailed), this);
    g_signal_connect(widget_, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), this);
}

WebKitWebViewBackend::~WebKitWebViewBackend() {
    g_signal_handlers_disconnect_by_data(widget_, this);
    gtk_widget_destroy(widget_);
    g_object_unref(widget_);
}

void WebKitWebViewBackend::load(const std::string& url) {
    webkit_web_view_load_uri(engine(), url.c_str());
    if (afterLoadAsked_) afterLoadAsked_();
}

void WebKitWebViewBackend::stopLoading() { webkit_web_view_stop_loading(engine()); }

void WebKitWebViewBackend::evaluateScript(const std::string& script) {
    webkit_web_view_evaluate_javascript(engine(), script.data(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
}

void WebKitWebViewBackend::snapshotSurface(SurfaceCompletion completion) {
    if (!gtk_widget_get_realized(widget_)) return completion(nullptr);
    webkit_web_view_get_snapshot(engine(), WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
                                 snapshotFinished, new SurfaceCompletion(std::move(completion)));
}

void WebKitWebViewBackend::snapshotPng(SnapshotCompletion completion) {
    snapshotSurface([completion = std::move(completion)](Surface surface) {
        completion(surface ? PngBytes::fromSurface(surface.get()) : std::nullopt);
    });
}

void WebKitWebViewBackend::followBackgroundColor() {
    const auto& color = view_.backgroundColor();
    if (color == shownBackground_) return;
    shownBackground_ = color;
    const GdkRGBA rgba = color ? GdkRGBA{color->red(), color->green(), color->blue(), color->alpha()}
                               : GdkRGBA{1, 1, 1, 1};
    webkit_web_view_set_background_color(engine(), &rgba);
}

gboolean WebKitWebViewBackend::onDecidePolicy(WebKitWebView* engine, WebKitPolicyDecision* decision,
                                              WebKitPolicyDecisionType type, gpointer self) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    std::string url = webkit_uri_request_get_uri(request);
    const auto navigationType = navigationTypeOf(webkit_navigation_action_get_navigation_type(action));
    auto& backend = *static_cast<WebKitWebViewBackend*>(self);
    if (!engineLoadsScheme(url)) {
        webkit_policy_decision_ignore(decision);
        backend.commandToModel(std::move(url), navigationType);
        return TRUE;
    }
    auto pending = std::make_shared<PendingDecision>(
        engine, decision, type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ? request : nullptr);
    backend.toModel([url = std::move(url), navigationType, pending](web::WebView& view) {
        pending->answer(view.engineShouldNavigate(url, navigationType));
    });
    return TRUE;
}

void WebKitWebViewBackend::onLoadChanged(WebKitWebView* engine, WebKitLoadEvent event, gpointer self) {
    auto& backend = *static_cast<WebKitWebViewBackend*>(self);
    if (event == WEBKIT_LOAD_STARTED) {
        backend.loadFailed_ = false;
        const char* uri = webkit_web_view_get_uri(engine);
        backend.toModel([url = std::string(uri ? uri : "")](web::WebView& view) { view.engineDidStartLoad(url); });
    } else if (event == WEBKIT_LOAD_FINISHED && !backend.loadFailed_) {
        // After a failure the engine also reports the end of the load; the failure says it all.
        backend.toModel([](web::WebView& view) { view.engineDidFinishLoad(); });
    }
}

// Handled here: the engine would otherwise load an error page of its own, which the delegate
// would hear of as a page that loaded, and the player would see instead of the delegate's view.
gboolean WebKitWebViewBackend::onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer self) {
    auto& backend = *static_cast<WebKitWebViewBackend*>(self);
    backend.loadFailed_ = true;
    backend.toModel([code = error->code](web::WebView& view) { view.engineDidFailLoad(code); });
    return TRUE;
}

void WebKitWebViewBackend::commandToModel(std::string url, web::NavigationType type) {
    const auto tell = [url = std::move(url), type](web::WebView& view) {
        if (view.engineShouldNavigate(url, type)) ns::log("web: the engine cannot load that scheme");
    };
    // Reports still queued go first, so the model hears the engine in order.
    if (ns::RunLoop::main().hasQueuedBlocks()) return toModel(tell);
    // Otherwise inside the engine's callback, as the phone's web view hands a page command to
    // its delegate: the answer's script leaves before the loop turns again.
    auto view = lockView(view_.weak_from_this());
    if (!view) return;
    tell(*view);
    MainContext::noteModelChange();
}

void WebKitWebViewBackend::toModel(std::function<void(web::WebView&)> report) {
    auto owner = view_.weak_from_this();
    ns::RunLoop::main().dispatchAsync(owner, [owner, report = std::move(report)] {
        if (auto view = lockView(owner)) report(*view);
    });
}

void WebKitWebViewBackend::onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                                  gpointer) {
    ns::log(reason == WEBKIT_WEB_PROCESS_CRASHED ? "web: the page's process crashed"
                                                 : "web: the page's process was ended");
}

}  // namespace desktop
