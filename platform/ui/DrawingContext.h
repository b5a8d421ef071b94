#pragma once

#include <string_view>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextLayout.h"

namespace ui {

// What a view's own drawing (View::drawRect) may do, in the view's coordinates. The painter
// implements it on cairo and Pango; tests record the calls.
class DrawingContext {
public:
    virtual ~DrawingContext() = default;

    // Text wrapped within the rectangle's width; what does not fit its height is not shown.
    virtual void drawText(std::string_view text, const Rect& rect, const Font& font,
                          const Color& color, TextAlignment alignment) = 0;
};

}  // namespace ui
