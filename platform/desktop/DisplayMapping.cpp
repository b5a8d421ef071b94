/*
 * Holds a cairo matrix from portrait screen points to display points for each of the four
 * orientations, with its inverse for the way back. Points map exactly, while a rectangle maps to
 * the axis-aligned box around its four turned corners.
 */
#include "platform/desktop/DisplayMapping.h"

#include <algorithm>
#include <array>

namespace desktop {

DisplayMapping::DisplayMapping(ui::Size screenSize, ui::InterfaceOrientation orientation) {
    const double w = screenSize.width;
    const double h = screenSize.height;
    // cairo_matrix_init(xx, yx, xy, yy, x0, y0): display x = xx*x + xy*y + x0, y = yx*x + yy*y + y0.
    switch (orientation) {
        case ui::InterfaceOrientation::Portrait:
            cairo_matrix_init(&toDisplay_, 1, 0, 0, 1, 0, 0);
            displaySize_ = screenSize;
            break;
        case ui::InterfaceOrientation::PortraitUpsideDown:
            cairo_matrix_init(&toDisplay_, -1, 0, 0, -1, w, h);
            displaySize_ = screenSize;
            break;
        case ui::InterfaceOrientation::LandscapeRight:
            // Here display x = screen y and display y = w − screen x; with w=320, screen (320,0)
            // goes to display (0,0) and (0,0) goes to (0,320).
            cairo_matrix_init(&toDisplay_, 0, -1, 1, 0, 0, w);
            // A quarter turn swaps width and height, so 320 x 480 shows as 480 x 320.
            displaySize_ = {h, w};
            break;
        case ui::InterfaceOrientation::LandscapeLeft:
            cairo_matrix_init(&toDisplay_, 0, 1, -1, 0, h, 0);
            displaySize_ = {h, w};
            break;
    }
    // Each of the four matrices has determinant 1, so the inversion succeeds.
    toScreen_ = toDisplay_;
    cairo_matrix_invert(&toScreen_);
}

ui::Point DisplayMapping::toDisplay(ui::Point screenPoint) const {
    cairo_matrix_transform_point(&toDisplay_, &screenPoint.x, &screenPoint.y);
    return screenPoint;
}

ui::Point DisplayMapping::toScreen(ui::Point displayPoint) const {
    cairo_matrix_transform_point(&toScreen_, &displayPoint.x, &displayPoint.y);
    return displayPoint;
}

ui::Rect DisplayMapping::toDisplay(const ui::Rect& screenRect) const {
    return boxAround(toDisplay_, screenRect);
}

ui::Rect DisplayMapping::toScreen(const ui::Rect& displayRect) const {
    return boxAround(toScreen_, displayRect);
}

ui::Rect DisplayMapping::boxAround(const cairo_matrix_t& matrix, const ui::Rect& rect) {
    std::array<ui::Point, 4> corners = {ui::Point{rect.minX(), rect.minY()},
                                        ui::Point{rect.maxX(), rect.minY()},
                                        ui::Point{rect.minX(), rect.maxY()},
                                        ui::Point{rect.maxX(), rect.maxY()}};
    for (auto& corner : corners) cairo_matrix_transform_point(&matrix, &corner.x, &corner.y);
    // Every corner is transformed, so the box encloses the result for any matrix; for these
    // quarter turns it is exactly the turned rectangle.
    const auto [minX, maxX] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const auto [minY, maxY] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    return ui::Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace desktop
