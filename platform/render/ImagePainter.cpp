#include "platform/render/ImagePainter.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "platform/render/PictureCache.h"

namespace render {

namespace {

// One axis of a stretchable picture: up to three spans of the source, each drawn over a span
// of the destination.
struct Span {
    double from;
    double fromLength;
    double to;
    double toLength;
};

struct Spans {
    std::array<Span, 3> spans;
    int count;
};

Spans spansFor(double source, double cap, double destination) {
    // At least one pixel stays in the middle to stretch.
    cap = std::clamp(cap, 0.0, (source - 1) / 2);
    if (cap <= 0) return {{Span{0, source, 0, destination}}, 1};
    // Caps wider than half the destination shrink so that both still fit.
    const double drawnCap = std::min(cap, destination / 2);
    return {{Span{0, cap, 0, drawnCap},
             Span{cap, source - 2 * cap, drawnCap, destination - 2 * drawnCap},
             Span{source - cap, cap, destination - drawnCap, drawnCap}},
            3};
}

void drawPiece(cairo_t* cr, const std::filesystem::path& file, const Span& across,
               const Span& down) {
    if (across.toLength <= 0 || down.toLength <= 0) return;
    // A piece of its own, padded at its edges, so stretching blends in none of its neighbours.
    cairo_surface_t* piece = PictureCache::shared().partOf(
        file, {across.from, down.from, across.fromLength, down.fromLength});
    cairo_save(cr);
    cairo_translate(cr, across.to, down.to);
    cairo_scale(cr, across.toLength / across.fromLength, down.toLength / down.fromLength);
    cairo_set_source_surface(cr, piece, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, across.fromLength, down.fromLength);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void ImagePainter::draw(cairo_t* cr, const ui::Image& image, const ui::Rect& rect) {
    cairo_surface_t* surface = PictureCache::shared().surfaceFor(image.file());
    if (!surface || rect.width() <= 0 || rect.height() <= 0) return;
    const ui::Size size{static_cast<double>(cairo_image_surface_get_width(surface)),
                        static_cast<double>(cairo_image_surface_get_height(surface))};
    const Spans across = spansFor(size.width, image.leftCapWidth(), rect.width());
    const Spans down = spansFor(size.height, image.topCapHeight(), rect.height());
    cairo_save(cr);
    cairo_translate(cr, rect.x(), rect.y());
    // Pieces meet on whole pixels, or their soft edges would show as seams.
    if (across.count * down.count > 1) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (int column = 0; column < across.count; ++column) {
        for (int row = 0; row < down.count; ++row)
            drawPiece(cr, image.file(), across.spans[column], down.spans[row]);
    }
    cairo_restore(cr);
}

void ImagePainter::fillTiled(cairo_t* cr, const ui::Image& image) {
    cairo_surface_t* surface = PictureCache::shared().surfaceFor(image.file());
    if (!surface) return;
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
    cairo_fill(cr);
}

}  // namespace render
