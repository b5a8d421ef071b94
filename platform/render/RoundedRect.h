#pragma once

#include <cairo.h>

#include "platform/ui/Geometry.h"

namespace render {

// Adds the rectangle with its corners rounded to the current path; the radius is held to half
// the shorter side, and 0 makes a plain rectangle.
void addRoundedRect(cairo_t* cr, const ui::Rect& rect, double radius);

}  // namespace render
