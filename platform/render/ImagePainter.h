#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>

#include "platform/ui/Image.h"

namespace render {

// Draws pictures, reading each file once: the pixels stay in memory for the painter's life,
// so painting a frame reads no file. A file that cannot be read is logged once and draws
// nothing. Main thread only.
class ImagePainter {
public:
    // The picture stretched over the rectangle. A stretchable picture keeps its caps (left and
    // right as wide as the left cap, top and bottom as high as the top cap) and stretches its
    // middle; caps that do not fit shrink in proportion.
    void draw(cairo_t* cr, const ui::Image& image, const ui::Rect& rect);
    // The picture tiled from the origin over the current path.
    void fillTiled(cairo_t* cr, const ui::Image& image);

private:
    struct SurfaceDestroy {
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    };
    cairo_surface_t* surfaceFor(const ui::Image& image);

    std::map<std::string, std::unique_ptr<cairo_surface_t, SurfaceDestroy>> surfaces_;
};

}  // namespace render
