/*
 * Reads pixels of the mapped application window back from the X server through GDK, for colour
 * checks and PNG captures. Each read finds the window, syncs the display so pending drawing has
 * been processed, then copies the asked-for rectangle into a pixbuf that the caller must unref.
 */
#include "tests/desktop/XWindowPixels.h"

#include <gtk/gtk.h>

#include <cstdlib>

namespace testing_support {

namespace {

// The first mapped GtkApplicationWindow among the toplevels, or null; only the list is freed, not
// the widgets it held.
GdkWindow* applicationWindow() {
    GList* windows = gtk_window_list_toplevels();
    GdkWindow* shown = nullptr;
    for (GList* at = windows; at && !shown; at = at->next) {
        auto* widget = GTK_WIDGET(at->data);
        if (GTK_IS_APPLICATION_WINDOW(widget) && gtk_widget_get_mapped(widget))
            shown = gtk_widget_get_window(widget);
    }
    g_list_free(windows);
    return shown;
}

// Read from the server (XGetImage under GDK), not from anything GTK keeps.
GdkPixbuf* read(int x, int y, int width, int height) {
    GdkWindow* window = applicationWindow();
    if (!window) return nullptr;
    gdk_display_sync(gdk_window_get_display(window));
    return gdk_pixbuf_get_from_window(window, x, y, width, height);
}

}  // namespace

std::uint32_t XWindowPixels::colourAt(int x, int y) {
    GdkPixbuf* pixel = read(x, y, 1, 1);
    // No window gives 0, the same value as a black pixel.
    if (!pixel) return 0;
    const guchar* rgb = gdk_pixbuf_read_pixels(pixel);
    // The bytes come as red, green, blue: (0x12, 0x34, 0x56) gives 0x123456.
    const std::uint32_t colour =
        (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
    g_object_unref(pixel);
    return colour;
}

bool XWindowPixels::near(std::uint32_t a, std::uint32_t b, int tolerance) {
    // Blue, green, then red: 0x102030 and 0x182030 differ by 8 in red, so they are near at the
    // default tolerance of 24.
    for (const int shift : {0, 8, 16}) {
        const int channelA = static_cast<int>((a >> shift) & 0xff);
        const int channelB = static_cast<int>((b >> shift) & 0xff);
        if (std::abs(channelA - channelB) > tolerance) return false;
    }
    return true;
}

bool XWindowPixels::save(const std::filesystem::path& file) {
    GdkWindow* window = applicationWindow();
    GdkPixbuf* picture =
        window ? read(0, 0, gdk_window_get_width(window), gdk_window_get_height(window)) : nullptr;
    if (!picture) return false;
    std::error_code ignored;
    // A failure to make the folder is ignored here and shows up as gdk_pixbuf_save returning
    // false.
    std::filesystem::create_directories(file.parent_path(), ignored);
    const bool saved = gdk_pixbuf_save(picture, file.c_str(), "png", nullptr, nullptr);
    g_object_unref(picture);
    return saved;
}

}  // namespace testing_support
