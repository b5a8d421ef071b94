#pragma once

#include <cairo.h>

#include <functional>

#include "platform/desktop/CairoHandles.h"

namespace desktop {

// The picture a drawing layer of the window shows, redrawn only when it really changed: each
// update paints into a recording first, and pixels are drawn and compared only where the new
// or the last picture has ink. An empty picture costs no pixels at all. Main thread only.
class LayerPicture {
public:
    LayerPicture(int pixelWidth, int pixelHeight);

    // Paints the picture afresh (onto a transparent context in window pixels); says whether it
    // differs from the one before.
    bool update(const std::function<void(cairo_t*)>& paint);
    // Onto a context in window pixels.
    void paintOnto(cairo_t* cr) const;

private:
    Surface newImage() const;
    // Whether the two images differ inside the area.
    static bool differ(cairo_surface_t* one, cairo_surface_t* other, const cairo_rectangle_int_t& area);

    int width_;
    int height_;
    Surface picture_;  // nothing while the picture is empty
    Surface scratch_;
    cairo_rectangle_int_t ink_ = {0, 0, 0, 0};
};

}  // namespace desktop
