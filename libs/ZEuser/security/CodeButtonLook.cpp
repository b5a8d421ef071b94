/*
 * Styles the get-code button's title and computes its frame from the phone field's frame, so the
 * field must be laid out first.
 */
#include "libs/ZEuser/security/CodeButtonLook.h"

void CodeButtonLook::styleTitle(ui::Button& button, const ui::Font& font) {
    button.titleLabel()->setTextAlignment(ui::TextAlignment::Right);
    button.titleLabel()->setFont(font);
}

// For example, with UnderField, inset 138, gap 4 and a field whose maxX is 275 and maxY is 130,
// the button's frame is (137, 134), 138 by 31.
ui::Rect CodeButtonLook::frame(const Placement& placement, const ui::Rect& phoneField) {
    const double y = placement.place == Place::InsideField ? phoneField.minY() + placement.gap
                                                           : phoneField.maxY() + placement.gap;
    return ui::Rect({phoneField.maxX() - placement.rightInset, y}, placement.size);
}
