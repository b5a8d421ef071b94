/*
 * Finds where UI views lie in their root's coordinates for the desktop window: it converts a
 * view's corners or unit steps with a null target view, clips root rectangles, rounds display
 * rectangles to whole pixels and multiplies alphas up the superview chain.
 */
#include "platform/desktop/ViewGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ui/View.h"

namespace desktop {

ui::Rect ViewGeometry::boxInRoot(const ui::View& view) {
    const auto& b = view.bounds();
    // All four corners are converted, not just two, so a view whose conversion rotates or flips
    // still gets its whole box: a 10 by 20 view turned a quarter turn gives a box 20 wide and 10
    // high.
    const std::array<ui::Point, 4> corners = {view.convertPointToView({b.minX(), b.minY()}, nullptr),
                                              view.convertPointToView({b.maxX(), b.minY()}, nullptr),
                                              view.convertPointToView({b.minX(), b.maxY()}, nullptr),
                                              view.convertPointToView({b.maxX(), b.maxY()}, nullptr)};
    const auto [minX, maxX] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const auto [minY, maxY] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    return ui::Rect(minX, minY, maxX - minX, maxY - minY);
}

std::optional<ui::Rect> ViewGeometry::intersection(const ui::Rect& a, const ui::Rect& b) {
    const double minX = std::max(a.minX(), b.minX());
    const double minY = std::max(a.minY(), b.minY());
    const double maxX = std::min(a.maxX(), b.maxX());
    const double maxY = std::min(a.maxY(), b.maxY());
    // Rectangles that only touch, where one's maxX equals the other's minX, share no area and give
    // nothing.
    if (maxX <= minX || maxY <= minY) return std::nullopt;
    return ui::Rect(minX, minY, maxX - minX, maxY - minY);
}

cairo_matrix_t ViewGeometry::toRoot(const ui::View& view) {
    const auto origin = view.convertPointToView({0, 0}, nullptr);
    const auto alongX = view.convertPointToView({1, 0}, nullptr);
    const auto alongY = view.convertPointToView({0, 1}, nullptr);
    cairo_matrix_t matrix;
    // The images of one step along x and along y, less the origin's, become the matrix's columns:
    // a view drawn at twice the size with its origin at (5, 7) gives xx 2, yy 2, x0 5 and y0 7.
    cairo_matrix_init(&matrix, alongX.x - origin.x, alongX.y - origin.y, alongY.x - origin.x, alongY.y - origin.y,
                      origin.x, origin.y);
    return matrix;
}

cairo_rectangle_int_t ViewGeometry::pixels(const ui::Rect& displayRect, int scale) {
    // The edges are rounded rather than the size, so rectangles that meet still meet in pixels:
    // minX 0.3 and maxX 1.7 at scale 2 become pixels 1 to 3, a width of 2.
    const int minX = static_cast<int>(std::lround(displayRect.minX() * scale));
    const int minY = static_cast<int>(std::lround(displayRect.minY() * scale));
    const int maxX = static_cast<int>(std::lround(displayRect.maxX() * scale));
    const int maxY = static_cast<int>(std::lround(displayRect.maxY() * scale));
    return {minX, minY, maxX - minX, maxY - minY};
}

double ViewGeometry::opacity(const ui::View& view) {
    double opacity = 1;
    for (auto* at = &view; at; at = at->superview().get()) opacity *= at->alpha();
    return opacity;
}

}  // namespace desktop
