#pragma once

#include <cairo.h>

#include "platform/render/FontBook.h"
#include "platform/ui/DrawingContext.h"

namespace render {

// A view's own drawing onto the painter's cairo context, which is already set to the view's
// coordinates. Lives for one view's draw call.
class CairoDrawingContext : public ui::DrawingContext {
public:
    CairoDrawingContext(cairo_t* cr, FontBook& fonts) : cr_(cr), fonts_(fonts) {}

    void drawText(std::string_view text, const ui::Rect& rect, const ui::Font& font,
                  const ui::Color& color, ui::TextAlignment alignment) override;

private:
    cairo_t* cr_;
    FontBook& fonts_;
};

}  // namespace render
