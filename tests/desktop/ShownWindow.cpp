/*
 * Walks GTK's top-level windows and returns the first mapped application window, freeing the list
 * but not the widgets.
 */
#include "tests/desktop/ShownWindow.h"

namespace testing_support {

GtkWidget* shownApplicationWindow() {
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* shown = nullptr;
    for (GList* at = windows; at && !shown; at = at->next) {
        auto* widget = GTK_WIDGET(at->data);
        if (GTK_IS_APPLICATION_WINDOW(widget) && gtk_widget_get_mapped(widget)) shown = widget;
    }
    g_list_free(windows);
    return shown;
}

}  // namespace testing_support
