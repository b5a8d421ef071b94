#pragma once

#include <cairo.h>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace render {

// Small steps the painters share.

// Adds the rectangle with its corners rounded to the current path; the radius is held to half
// the shorter side, and 0 makes a plain rectangle.
void addRoundedRect(cairo_t* cr, const ui::Rect& rect, double radius);

// A plain colour as the source; a pattern colour's components read as clear.
void setSourceColor(cairo_t* cr, const ui::Color& color);

}  // namespace render
