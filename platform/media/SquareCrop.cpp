/*
 * Turns the picker's view offset into a square in picture pixels, then cuts that square out of a
 * PNG file with cairo and encodes it to PNG bytes in memory.
 */
#include "platform/media/SquareCrop.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace media {

namespace {

// cairo's stream writer: the closure is the std::string that collects the output. It always
// reports success, so appending never stops the stream.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

ui::Rect SquareCrop::inPicture(ui::Size picture, ui::Point offset, double scale) {
    // Example: a 1200×800 picture at scale 0.5 with offset (150, 40) gives side 800, x = 300
    // within [0, 400], y = 80 clamped to [0, 0] = 0, so the square is (300, 0, 800, 800).
    const double side = std::floor(std::min(picture.width, picture.height));
    const double x = std::clamp(std::round(offset.x / scale), 0.0, picture.width - side);
    const double y = std::clamp(std::round(offset.y / scale), 0.0, picture.height - side);
    return ui::Rect(x, y, side, side);
}

std::optional<std::string> SquareCrop::png(const std::filesystem::path& file, const ui::Rect& square) {
    cairo_surface_t* picture = cairo_image_surface_create_from_png(file.c_str());
    const auto side = static_cast<int>(square.size.width);
    cairo_surface_t* cropped = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    std::string bytes;
    // A PNG that cannot be read gives a cairo surface in an error state rather than null, so its
    // status is checked; both surfaces are destroyed on every path.
    if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS && side > 0) {
        cairo_t* cr = cairo_create(cropped);
        // Shifting the source by the square's origin puts the square's corner at (0, 0) of the
        // smaller surface, and the rest falls outside it.
        cairo_set_source_surface(cr, picture, -square.origin.x, -square.origin.y);
        cairo_paint(cr);
        cairo_destroy(cr);
        if (cairo_surface_write_to_png_stream(cropped, append, &bytes) != CAIRO_STATUS_SUCCESS) bytes.clear();
    }
    cairo_surface_destroy(cropped);
    cairo_surface_destroy(picture);
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

}  // namespace media
