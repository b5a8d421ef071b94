#pragma once

#include <cairo.h>

#include "platform/ui/Geometry.h"
#include "platform/ui/InterfaceOrientation.h"

namespace desktop {

// Where the device's screen appears in the desktop window. The screen's coordinates are the
// phone's (portrait, as its system reports them, and the UI model's window uses); the
// display's are those of the device as the player holds it, turned to the status bar's
// orientation, in points. Landscape right (home button on the right) shows the screen's top
// right corner at the display's top left.
class DisplayMapping {
public:
    DisplayMapping(ui::Size screenSize, ui::InterfaceOrientation orientation);

    ui::Size displaySize() const { return displaySize_; }
    ui::Point toDisplay(ui::Point screenPoint) const;
    ui::Point toScreen(ui::Point displayPoint) const;
    // The box around the turned rectangle.
    ui::Rect toDisplay(const ui::Rect& screenRect) const;
    ui::Rect toScreen(const ui::Rect& displayRect) const;

    // From screen points to display points, for drawing the screen turned.
    const cairo_matrix_t& screenToDisplay() const { return toDisplay_; }

private:
    static ui::Rect boxAround(const cairo_matrix_t& matrix, const ui::Rect& rect);

    ui::Size displaySize_;
    cairo_matrix_t toDisplay_;
    cairo_matrix_t toScreen_;
};

}  // namespace desktop
