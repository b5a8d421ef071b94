/*
 * Places a one-line field's shown text and caret from the field's state at construction. The
 * constructor captures the shown text, the alignment, the bounds and the character boundary at or
 * before the caret. `place` then derives the caret's offset, the text's left edge and the scroll,
 * which the accessors read back unchanged.
 */
#include "platform/ui/TextFieldLayout.h"

#include <algorithm>

#include "platform/ui/TextField.h"

namespace ui {

TextFieldLayout::TextFieldLayout(const TextField& field)
    : shown_(field.shownText()),
      alignment_(field.textAlignment()),
      area_(field.bounds()),
      caretBoundary_(shown_->boundaries().atOrBeforeUtf16Offset(field.caretPosition())) {
    place(field);
}

void TextFieldLayout::place(const TextField& field) {
    const double textWidth = shown_->width();
    // A field narrower than the caret (not laid out yet) has no room, and no negative room.
    const double room = std::max(0.0, field.isEditing() ? area_.width() - kCaretWidth : area_.width());
    caretOffset_ = shown_->offsetOf(caretBoundary_);
    // A text that fits is aligned and the kept scroll is ignored. A text too wide for a field that
    // is not editing keeps `textLeft_` and `scroll_` at 0, so it shows from its start.
    if (textWidth <= room) {
        textLeft_ = alignedLeft(textWidth, room);
    } else if (field.isEditing()) {
        // This keeps the caret within the room: the scroll is at least caret minus room and at
        // most the caret itself. For example, a caret at 150 with room 100 and a kept scroll of 20
        // gives 50.
        scroll_ = std::clamp(field.textScrollOffset(), caretOffset_ - room, caretOffset_);
        // Second clamp: the text's end never pulls inside the area, so the scroll stays between 0
        // and textWidth - room.
        scroll_ = std::clamp(scroll_, 0.0, textWidth - room);
        textLeft_ = -scroll_;
    }
}

double TextFieldLayout::alignedLeft(double textWidth, double room) const {
    switch (alignment_) {
        case TextAlignment::Left: return 0;
        case TextAlignment::Center: return (room - textWidth) / 2;
        case TextAlignment::Right: return room - textWidth;
    }
    return 0;
}

// Even when the layout would place the caret outside, it stays within the area, and never left of
// it when the area is narrower than the caret.
double TextFieldLayout::caretX() const {
    const double left = std::clamp(textLeft_ + caretOffset_, 0.0,
                                   std::max(0.0, area_.width() - kCaretWidth));
    return area_.x() + left;
}

std::size_t TextFieldLayout::caretPositionNearest(double x) const {
    return shown_->boundaries().utf16Offset(shown_->boundaryNearest(x - textX()));
}

}  // namespace ui
