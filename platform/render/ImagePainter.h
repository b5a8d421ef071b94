#pragma once

#include <cairo.h>

#include "platform/ui/Image.h"

namespace render {

// Draws pictures from the process's picture cache, so painting a frame reads no file once each
// picture has been drawn. A file that cannot be read draws nothing. Main thread only.
class ImagePainter {
public:
    // The picture stretched over the rectangle. A stretchable picture keeps its caps (left and
    // right as wide as the left cap, top and bottom as high as the top cap) and stretches its
    // middle; caps that do not fit shrink in proportion.
    void draw(cairo_t* cr, const ui::Image& image, const ui::Rect& rect);
    // The picture tiled from the origin over the current path.
    void fillTiled(cairo_t* cr, const ui::Image& image);
};

}  // namespace render
