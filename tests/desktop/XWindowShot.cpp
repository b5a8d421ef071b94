/*
 * Captures the shown application window as the X server holds it and keeps it as a row-major
 * vector of 0xRRGGBB values, for pixel assertions and PNG files. take first runs GLib until one
 * more frame has painted, then ofWindow reads the whole window with XGetImage and converts each
 * pixel, copying directly in the usual 32-bit little-endian layout and scaling by the masks
 * otherwise. takeWhen repeats take until a predicate holds or time runs out. colourAt, shows and
 * save read only the stored vector, not the server.
 */
#include "tests/desktop/XWindowShot.h"

#include <cairo.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/desktop/MainContext.h"
#include "tests/desktop/ShownWindow.h"

// X11's headers define words such as None and Bool as macros, so they come last.
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

namespace testing_support {

namespace {

// The longest letGtkPaint waits; past it the window is read anyway.
constexpr double kPaintBoundSeconds = 5;

// Runs GLib until the window's frame clock has painted once more, so that every draw queued
// before (the stage's layers, the pages' engines) has reached the server.
void letGtkPaint(GdkWindow* window) {
    GdkFrameClock* clock = gdk_window_get_frame_clock(window);
    bool painted = false;
    // The handler only sets the local flag, and it is disconnected before the function returns,
    // whether the paint came or the wait ran out.
    const gulong handler = g_signal_connect_swapped(
        clock, "after-paint", G_CALLBACK(+[](bool* done) { *done = true; }), &painted);
    // Asks the clock for a frame through the paint phase, whose after-paint signal ends the wait.
    gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_PAINT);
    desktop::MainContext::runUntil([&] { return painted; }, kPaintBoundSeconds);
    g_signal_handler_disconnect(clock, handler);
    // The sync waits until the server has processed GTK's drawing requests, so XGetImage sees
    // them.
    gdk_display_sync(gdk_window_get_display(window));
}

// A channel of an X pixel scaled to eight bits, whatever its mask.
std::uint32_t channel(unsigned long pixel, unsigned long mask) {
    // A channel with no mask reads 0.
    if (mask == 0) return 0;
    // Finds the mask's lowest set bit: for 0xf800 the shift is 11 and the maximum 31, so a channel
    // value of 31 scales to 255 and 16 to 131.
    int shift = 0;
    while (!((mask >> shift) & 1ul)) ++shift;
    const unsigned long maximum = mask >> shift;
    return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255ul / maximum);
}

// The pixel as 0xRRGGBB: straight from the data in the usual 32-bit layout, else through Xlib.
std::uint32_t colourOf(XImage& image, int x, int y) {
    // Only the layout that matches 0xRRGGBB in memory is copied directly, and its top byte is
    // masked off.
    if (image.bits_per_pixel == 32 && image.byte_order == LSBFirst &&
        image.red_mask == 0xff0000ul && image.green_mask == 0xff00ul && image.blue_mask == 0xfful) {
        std::uint32_t value;
        // Row y starts y * bytes_per_line bytes in, then four bytes a pixel; memcpy avoids an
        // unaligned read.
        std::memcpy(&value, image.data + y * image.bytes_per_line + x * 4, sizeof value);
        return value & 0xffffffu;
    }
    const unsigned long pixel = XGetPixel(&image, x, y);
    return channel(pixel, image.red_mask) << 16 | channel(pixel, image.green_mask) << 8 |
           channel(pixel, image.blue_mask);
}

std::string hex(std::uint32_t colour) {
    char text[8];
    // Six hex digits and the terminator fit in eight chars: 0xff00 prints as 00ff00.
    std::snprintf(text, sizeof text, "%06x", colour & 0xffffffu);
    return text;
}

}  // namespace

XWindowShot XWindowShot::take() {
    GtkWidget* shown = shownApplicationWindow();
    GdkWindow* window = shown ? gtk_widget_get_window(shown) : nullptr;
    // A default shot: 0 x 0 with no pixels.
    if (!window) return {};
    letGtkPaint(window);
    return ofWindow(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window));
}

XWindowShot XWindowShot::ofWindow(Display* display, unsigned long window) {
    XWindowShot shot;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return shot;
    // AllPlanes with ZPixmap gives whole pixels with all their bits, which colourOf reads.
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return shot;
    shot.width_ = attributes.width;
    shot.height_ = attributes.height;
    shot.pixels_.reserve(static_cast<std::size_t>(shot.width_) *
                         static_cast<std::size_t>(shot.height_));
    for (int y = 0; y < shot.height_; ++y) {
        for (int x = 0; x < shot.width_; ++x) shot.pixels_.push_back(colourOf(*image, x, y));
    }
    XDestroyImage(image);
    return shot;
}

XWindowShot XWindowShot::takeWhen(const std::function<bool(const XWindowShot&)>& shown,
                                  double boundSeconds) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(boundSeconds);
    // One shot is always taken, even with a zero bound, and each later take waits for its own
    // frame.
    XWindowShot shot = take();
    while (!shown(shot) && std::chrono::steady_clock::now() < until) shot = take();
    return shot;
}

std::uint32_t XWindowShot::colourAt(int x, int y) const {
    // Outside the shot, including every position of an empty one, reads 0.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

::testing::AssertionResult XWindowShot::shows(int x, int y, std::uint32_t colour,
                                              int tolerance) const {
    const std::uint32_t seen = colourAt(x, y);
    // Red, green, then blue; the first channel past the tolerance fails with both colours in hex.
    for (const int shift : {16, 8, 0}) {
        const int difference =
            static_cast<int>((seen >> shift) & 0xffu) - static_cast<int>((colour >> shift) & 0xffu);
        if (std::abs(difference) > tolerance) {
            return ::testing::AssertionFailure()
                   << "(" << x << ", " << y << ") is #" << hex(seen) << ", not #" << hex(colour);
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult XWindowShot::save(const std::filesystem::path& file) const {
    // The file is joined under DIZUVODOVA_BINARY_DIR; an absolute file replaces that folder, as
    // std::filesystem's operator/ does.
    const auto path = std::filesystem::path(DIZUVODOVA_BINARY_DIR) / file;
    // Without an error code argument this throws if the folders cannot be made.
    std::filesystem::create_directories(path.parent_path());
    // RGB24 keeps each pixel as a 32-bit word with red, green and blue in the low 24 bits, the
    // same layout as pixels_, so rows copy unchanged.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
    // Flushing before writing the data and marking it dirty after is what cairo requires for
    // direct access to a surface's pixels.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // The stride may be more than width * 4, so each row is copied to its own offset.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height_; ++y) {
        std::memcpy(data + y * stride,
                    pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_),
                    static_cast<std::size_t>(width_) * sizeof(std::uint32_t));
    }
    cairo_surface_mark_dirty(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        return ::testing::AssertionFailure() << path << ": " << cairo_status_to_string(status);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
