#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>

#include "platform/desktop/CairoHandles.h"

namespace desktop {

// The picture a drawing layer of the window shows, redrawn only when it really changed: each
// update paints into a recording first to learn where the new picture has ink, then paints
// again in place, only where the new or the last picture has ink, told apart by a checksum of
// that area before and after (one window-sized image, not two). An empty picture costs no
// pixels at all. Main thread only.
class LayerPicture {
public:
    // Makes the image the picture is kept in, as large as the window.
    using ImageMaker = std::function<Surface(int pixelWidth, int pixelHeight)>;
    static Surface plainImage(int pixelWidth, int pixelHeight);

    LayerPicture(int pixelWidth, int pixelHeight, ImageMaker makeImage = plainImage);

    // Paints the picture afresh (onto a transparent context in window pixels; `paint` runs twice
    // and must draw the same both times); says whether it differs from the one before.
    bool update(const std::function<void(cairo_t*)>& paint);
    // Onto a context in window pixels, only where the picture has ink.
    void paintOnto(cairo_t* cr) const;

private:
    // An FNV-1a sum of the area's pixels, eight bytes a step.
    static std::uint64_t checksum(cairo_surface_t* image, const cairo_rectangle_int_t& area);

    int width_;
    int height_;
    ImageMaker makeImage_;
    Surface picture_;  // nothing until the picture first has ink
    cairo_rectangle_int_t ink_ = {0, 0, 0, 0};
};

}  // namespace desktop
