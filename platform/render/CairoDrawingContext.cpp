/*
 * Sets a view's text to the rectangle's width, keeps the lines its height holds, and draws them on
 * the view's cairo context.
 */
#include "platform/render/CairoDrawingContext.h"

#include "platform/render/TextBlock.h"

namespace render {

void CairoDrawingContext::drawText(std::string_view text, const ui::Rect& rect,
                                   const ui::Font& font, const ui::Color& color,
                                   ui::TextAlignment alignment) {
    ui::TextLimits limits;
    limits.width = rect.width();
    TextBlock block(fonts_, text, font, limits, alignment);
    block.keepLinesWithin(rect.height());
    block.draw(cr_, rect, color);
}

}  // namespace render
