// A bare WebKitGTK window that runs a page the way the application shows its game: the same
// window size and zoom, and each "dizuvodova:" navigation ignored at once and answered with
// PrepareSuccess(). The bench measures the application against it; it sets the same timing
// marks as the application where their steps meet.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/foundation/TimingMarks.h"

namespace {

gboolean decidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (std::strncmp(uri, "dizuvodova:", 11) != 0) return FALSE;
    ns::TimingMarks::mark("first command");
    webkit_policy_decision_ignore(decision);
    static const char kAnswer[] = "PrepareSuccess();";
    webkit_web_view_evaluate_javascript(view, kAnswer, -1, nullptr, nullptr, nullptr, nullptr, nullptr);
    return TRUE;
}

void loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer) {
    if (event == WEBKIT_LOAD_STARTED) ns::TimingMarks::mark("page load started");
    if (event == WEBKIT_LOAD_FINISHED) ns::TimingMarks::mark("page loaded");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bare_window PAGE-URL SCALE\n");
        return 2;
    }
    ns::TimingMarks::mark("process");
    gtk_init(&argc, &argv);
    const int scale = std::atoi(argv[2]);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_widget_set_size_request(window, 480 * scale, 320 * scale);
    GtkWidget* view = webkit_web_view_new();
    WebKitSettings* settings = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view));
    webkit_settings_set_allow_file_access_from_file_urls(settings, TRUE);
    webkit_settings_set_allow_universal_access_from_file_urls(settings, TRUE);
    webkit_web_view_set_zoom_level(WEBKIT_WEB_VIEW(view), scale);
    g_signal_connect(view, "decide-policy", G_CALLBACK(decidePolicy), nullptr);
    g_signal_connect(view, "load-changed", G_CALLBACK(loadChanged), nullptr);
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    ns::TimingMarks::mark("page load requested");
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);
    gtk_widget_show_all(window);
    ns::TimingMarks::mark("window");
    gtk_main();
    return 0;
}
