/*
 * Path and colour steps the painters share over cairo.
 */
#include "platform/render/Drawing.h"

#include <algorithm>
#include <numbers>

namespace render {

void addRoundedRect(cairo_t* cr, const ui::Rect& rect, double radius) {
    // A radius of 20 on a 30 × 100 rectangle is held to 15; a negative radius becomes 0 and takes
    // the plain rectangle.
    radius = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    if (radius <= 0) {
        cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
        return;
    }
    constexpr double kQuarter = std::numbers::pi / 2;
    // The corner arcs run clockwise from the top right; cairo joins each to the last with a
    // straight edge, and closing adds the final edge.
    cairo_new_sub_path(cr);
    cairo_arc(cr, rect.maxX() - radius, rect.minY() + radius, radius, -kQuarter, 0);
    cairo_arc(cr, rect.maxX() - radius, rect.maxY() - radius, radius, 0, kQuarter);
    cairo_arc(cr, rect.minX() + radius, rect.maxY() - radius, radius, kQuarter, 2 * kQuarter);
    cairo_arc(cr, rect.minX() + radius, rect.minY() + radius, radius, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cr);
}

void setSourceColor(cairo_t* cr, const ui::Color& color) {
    cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), color.alpha());
}

}  // namespace render
