/*
 * Reads back painted cairo image surfaces for pixel checks. Both factories return a flushed image
 * surface owned by a Pixels, whose deleter destroys it. raw reads one 32-bit word per pixel
 * through the surface stride, and at and alphaAt split that word into channels. Comparison is
 * either bit for bit between two pictures, or within a colour tolerance against a background over
 * a rectangle.
 */
#include "tests/render/Pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "platform/render/Painter.h"
#include "platform/ui/View.h"

// With the default tolerance of 4, 251 still matches 255 but 250 does not.
bool Rgb::near(const Rgb& other, int tolerance) const {
    return std::abs(red - other.red) <= tolerance && std::abs(green - other.green) <= tolerance &&
           std::abs(blue - other.blue) <= tolerance;
}

std::ostream& operator<<(std::ostream& out, const Rgb& rgb) {
    return out << "rgb(" << rgb.red << ", " << rgb.green << ", " << rgb.blue << ")";
}

Pixels Pixels::fromPng(const std::filesystem::path& file) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
    // A failed load gives an error surface, which is destroyed and replaced by a 0 x 0 surface, so
    // width and height read 0.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    }
    // Flushing before any data is read makes pending drawing visible in memory.
    cairo_surface_flush(surface);
    return Pixels(surface);
}

Pixels Pixels::painted(render::Painter& painter, ui::View& root,
                       const std::vector<std::shared_ptr<ui::View>>& alongside) {
    const double scale = painter.scale();
    // Points times scale, rounded up: 100 points at scale 2 give 200 pixels, and 10.5 points at
    // scale 1 give 11.
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(root.bounds().width() * scale)),
        static_cast<int>(std::ceil(root.bounds().height() * scale)));
    cairo_t* cr = cairo_create(surface);
    painter.paint(cr, root, alongside);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return Pixels(surface);
}

int Pixels::width() const {
    return cairo_image_surface_get_width(surface_.get());
}

int Pixels::height() const {
    return cairo_image_surface_get_height(surface_.get());
}

std::uint32_t Pixels::raw(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    // Rows are offset by the stride, since rows may be padded past width times 4; x and y must lie
    // inside the surface.
    return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
}

Rgb Pixels::at(int x, int y) const {
    const std::uint32_t pixel = raw(x, y);
    // The native-endian word holds alpha, red, green and blue from the high byte down. Colours are
    // premultiplied, so half-transparent red reads near 128, not 255.
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

int Pixels::alphaAt(int x, int y) const {
    return static_cast<int>(raw(x, y) >> 24);
}

int Pixels::countUnequalTo(const Pixels& other) const {
    // Different sizes count every pixel of this picture, and at least 1, so a 0 x 0 picture still
    // reads as unequal.
    if (width() != other.width() || height() != other.height()) return std::max(width() * height(), 1);
    int count = 0;
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            if (raw(x, y) != other.raw(x, y)) ++count;
        }
    }
    return count;
}

int Pixels::countDifferentFrom(const Rgb& background, const ui::Rect& rect) const {
    int count = 0;
    // Bounds are cut to whole pixels and must lie inside the picture; the tolerance of 24 keeps
    // antialiased edges near the background from counting.
    for (int y = static_cast<int>(rect.minY()); y < static_cast<int>(rect.maxY()); ++y) {
        for (int x = static_cast<int>(rect.minX()); x < static_cast<int>(rect.maxX()); ++x) {
            if (!at(x, y).near(background, 24)) ++count;
        }
    }
    return count;
}
