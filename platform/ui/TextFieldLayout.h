#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/ShownText.h"
#include "platform/ui/TextLayout.h"

namespace ui {

class TextField;

// Where a one-line field shows its text and its insertion point, in the field's coordinates, as
// the phone lays them out and the painter draws them. The text area is the field's bounds and
// the text is clipped to it. A text that fits is placed by the field's alignment; one that does
// not is shown from its start, and while the field edits it is scrolled just far enough that
// the caret stays inside the area (the field keeps the scroll between edits, so the text stands
// still while the caret moves within it). Places come from the field's shown text, shaped once.
class TextFieldLayout {
public:
    static constexpr double kCaretWidth = 2;

    explicit TextFieldLayout(const TextField& field);

    // The text as drawn: a secure field's characters as bullets, on one line.
    const std::string& shownText() const { return shown_->text(); }
    const Rect& textArea() const { return area_; }
    // Where the shown text starts; left of the area when it is scrolled.
    double textX() const { return area_.x() + textLeft_; }
    double caretX() const;
    // How far the text is scrolled to the left.
    double scrollOffset() const { return scroll_; }
    // The character boundary nearest to an x of the field, in UTF-16 units of its text.
    std::size_t caretPositionNearest(double x) const;

private:
    double alignedLeft(double textWidth, double room) const;
    void place(const TextField& field);

    std::shared_ptr<const ShownText> shown_;
    TextAlignment alignment_;
    Rect area_;
    std::size_t caretBoundary_;
    double caretOffset_ = 0;  // from the text's start
    double textLeft_ = 0;     // from the area's left
    double scroll_ = 0;
};

}  // namespace ui
