#pragma once

#include <cairo.h>

#include <optional>

#include "platform/ui/Geometry.h"

namespace ui {
class View;
}

namespace desktop {

// Where views of the UI model lie, for placing and drawing them in the desktop window.
class ViewGeometry {
public:
    // The box around the view's bounds in the coordinates of its tree's root.
    static ui::Rect boxInRoot(const ui::View& view);
    static std::optional<ui::Rect> intersection(const ui::Rect& a, const ui::Rect& b);
    // From the view's bounds coordinates to its root's, as a cairo matrix.
    static cairo_matrix_t toRoot(const ui::View& view);
    // Whole pixels of a rectangle of display points: its edges rounded.
    static cairo_rectangle_int_t pixels(const ui::Rect& displayRect, int scale);
    // The view's alpha times its ancestors'.
    static double opacity(const ui::View& view);
};

}  // namespace desktop
