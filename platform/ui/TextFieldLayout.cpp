#include "platform/ui/TextFieldLayout.h"

#include <algorithm>

#include "platform/ui/TextField.h"
#include "platform/ui/TextMeasurer.h"

namespace ui {

namespace {

std::string bulletsFor(std::size_t characters) {
    std::string bullets;
    for (std::size_t i = 0; i < characters; ++i) bullets += "\u2022";
    return bullets;
}

}  // namespace

TextFieldLayout::TextFieldLayout(const TextField& field)
    : textBoundaries_(field.text()),
      shown_(field.isSecureTextEntry() ? bulletsFor(textBoundaries_.count()) : field.text()),
      font_(field.font()),
      alignment_(field.textAlignment()),
      shownBoundaries_(shown_),
      area_(field.bounds()),
      caretBoundary_(textBoundaries_.atOrBeforeUtf16Offset(field.caretPosition())) {
    place(field);
}

void TextFieldLayout::place(const TextField& field) {
    const double textWidth = widthBefore(shownBoundaries_.count());
    // A field narrower than the caret (not laid out yet) has no room, and no negative room.
    const double room = std::max(0.0, field.isEditing() ? area_.width() - kCaretWidth : area_.width());
    caretOffset_ = widthBefore(caretBoundary_);
    if (textWidth <= room) {
        textLeft_ = alignedLeft(textWidth, room);
    } else if (field.isEditing()) {
        scroll_ = std::clamp(field.textScrollOffset(), caretOffset_ - room, caretOffset_);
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

double TextFieldLayout::widthBefore(std::size_t boundary) const {
    if (boundary == 0) return 0;
    const std::string_view prefix(shown_.data(), shownBoundaries_.utf8Offset(boundary));
    return TextMeasurer::shared().lineAdvance(prefix, font_);
}

double TextFieldLayout::caretX() const {
    const double left = std::clamp(textLeft_ + caretOffset_, 0.0,
                                   std::max(0.0, area_.width() - kCaretWidth));
    return area_.x() + left;
}

std::size_t TextFieldLayout::caretPositionNearest(double x) const {
    const double offset = x - textX();
    // Widths grow with the boundary, so the first boundary at or past the point and the one
    // before it are the two candidates.
    std::size_t low = 0;
    std::size_t high = shownBoundaries_.count();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (widthBefore(middle) < offset) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    std::size_t nearest = low;
    if (low > 0 && offset - widthBefore(low - 1) < widthBefore(low) - offset) nearest = low - 1;
    return textBoundaries_.utf16Offset(nearest);
}

}  // namespace ui
