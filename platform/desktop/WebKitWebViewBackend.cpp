#include "platform/desktop/WebKitWebViewBackend.h"

#include "platform/desktop/MainContext.h"
#include "platform/desktop/PngBytes.h"
#include "platform/foundation/Log.h"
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

struct ScriptAnswer {
    bool arrived = false;
    std::string text;
};

void scriptFinished(GObject* engine, GAsyncResult* result, gpointer data) {
    std::unique_ptr<std::shared_ptr<ScriptAnswer>> answer(static_cast<std::shared_ptr<ScriptAnswer>*>(data));
    GError* error = nullptr;
    if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(engine), result, &error)) {
        if (!jsc_value_is_undefined(value) && !jsc_value_is_null(value)) {
            char* text = jsc_value_to_string(value);
            (*answer)->text = text ? text : "";
            g_free(text);
        }
        g_object_unref(value);
    } else {
        // The script's text may carry a token, so only the fact is logged.
        if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) ns::log("web: a script in the page failed");
        g_error_free(error);
    }
    (*answer)->arrived = true;
}

struct SnapshotAnswer {
    bool arrived = false;
    Surface surface;
};

void snapshotFinished(GObject* engine, GAsyncResult* result, gpointer data) {
    std::unique_ptr<std::shared_ptr<SnapshotAnswer>> answer(static_cast<std::shared_ptr<SnapshotAnswer>*>(data));
    GError* error = nullptr;
    (*answer)->surface.reset(webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(engine), result, &error));
    if (error) {
        ns::log(std::string("web: no snapshot of the page: ") + error->message);
        g_error_free(error);
    }
    (*answer)->arrived = true;
}

// Waits for an answer that the engine delivers through the main context; cancels it when the
// bound passes (the answer then arrives later, to nobody).
template <typename Answer>
bool waitForAnswer(const std::shared_ptr<Answer>& answer, GCancellable* cancellable, double boundSeconds) {
    const bool arrived = MainContext::waitFor([&] { return answer->arrived; }, boundSeconds);
    if (!arrived) g_cancellable_cancel(cancellable);
    g_object_unref(cancellable);
    return arrived;
}

}  // namespace

void WebKitWebViewBackend::install() {
    web::WebView::setBackendFactory(
        [](web::WebView& view) { return std::make_unique<WebKitWebViewBackend>(view); });
}

WebKitWebViewBackend::WebKitWebViewBackend(web::WebView& view)
    : view_(view), widget_(webkit_web_view_new_with_context(sharedContext())) {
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

void WebKitWebViewBackend::load(const std::string& url) { webkit_web_view_load_uri(engine(), url.c_str()); }

void WebKitWebViewBackend::stopLoading() { webkit_web_view_stop_loading(engine()); }

std::string WebKitWebViewBackend::evaluateScript(const std::string& script) {
    auto answer = std::make_shared<ScriptAnswer>();
    GCancellable* cancellable = g_cancellable_new();
    webkit_web_view_evaluate_javascript(engine(), script.data(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, cancellable, scriptFinished,
                                        new std::shared_ptr<ScriptAnswer>(answer));
    if (!waitForAnswer(answer, cancellable, kScriptBoundSeconds)) {
        ns::log("web: the page did not answer a script in time");
        return {};
    }
    return answer->text;
}

Surface WebKitWebViewBackend::snapshotSurface() {
    if (!gtk_widget_get_realized(widget_)) return nullptr;
    auto answer = std::make_shared<SnapshotAnswer>();
    GCancellable* cancellable = g_cancellable_new();
    webkit_web_view_get_snapshot(engine(), WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE,
                                 cancellable, snapshotFinished, new std::shared_ptr<SnapshotAnswer>(answer));
    if (!waitForAnswer(answer, cancellable, kSnapshotBoundSeconds)) {
        ns::log("web: the page did not draw a snapshot in time");
        return nullptr;
    }
    return std::move(answer->surface);
}

std::optional<std::string> WebKitWebViewBackend::snapshotPng() {
    auto surface = snapshotSurface();
    if (!surface) return std::nullopt;
    return PngBytes::fromSurface(surface.get());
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
    const std::string url = webkit_uri_request_get_uri(request);
    const auto navigationType = navigationTypeOf(webkit_navigation_action_get_navigation_type(action));
    // A page that asks for a new window gets the page in its own view, as a phone's web view does.
    WebKitURIRequest* sameViewLoad =
        type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ? WEBKIT_URI_REQUEST(g_object_ref(request)) : nullptr;
    g_object_ref(decision);
    g_object_ref(engine);
    auto weakView = static_cast<WebKitWebViewBackend*>(self)->view_.weak_from_this();
    MainContext::deliver([weakView, engine, decision, url, navigationType, sameViewLoad] {
        auto view = lockView(weakView);
        const bool allowed = view && view->engineShouldNavigate(url, navigationType);
        if (allowed && !sameViewLoad) {
            webkit_policy_decision_use(decision);
        } else {
            webkit_policy_decision_ignore(decision);
            if (allowed) webkit_web_view_load_request(engine, sameViewLoad);
        }
        if (sameViewLoad) g_object_unref(sameViewLoad);
        g_object_unref(decision);
        g_object_unref(engine);
    });
    return TRUE;
}

void WebKitWebViewBackend::onLoadChanged(WebKitWebView* engine, WebKitLoadEvent event, gpointer self) {
    auto& backend = *static_cast<WebKitWebViewBackend*>(self);
    auto weakView = backend.view_.weak_from_this();
    if (event == WEBKIT_LOAD_STARTED) {
        backend.loadFailed_ = false;
        const char* uri = webkit_web_view_get_uri(engine);
        MainContext::deliver([weakView, url = std::string(uri ? uri : "")] {
            if (auto view = lockView(weakView)) view->engineDidStartLoad(url);
        });
    } else if (event == WEBKIT_LOAD_FINISHED && !backend.loadFailed_) {
        // After a failure the engine also reports the end of the load; the failure says it all.
        MainContext::deliver([weakView] {
            if (auto view = lockView(weakView)) view->engineDidFinishLoad();
        });
    }
}

gboolean WebKitWebViewBackend::onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer self) {
    auto& backend = *static_cast<WebKitWebViewBackend*>(self);
    backend.loadFailed_ = true;
    MainContext::deliver([weakView = backend.view_.weak_from_this(), code = error->code] {
        if (auto view = lockView(weakView)) view->engineDidFailLoad(code);
    });
    return FALSE;
}

void WebKitWebViewBackend::onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                                  gpointer) {
    ns::log(reason == WEBKIT_WEB_PROCESS_CRASHED ? "web: the page's process crashed"
                                                 : "web: the page's process was ended");
}

}  // namespace desktop
