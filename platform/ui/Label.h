#pragma once

#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"

namespace ui {

// A text drawn in its bounds, centred vertically. Takes no touches unless told to.
class Label : public View {
public:
    explicit Label(const Rect& frame = {});

    const std::string& text() const { return text_; }
    void setText(std::string text) { setDrawn(text_, std::move(text)); }
    const Font& font() const { return font_; }
    void setFont(const Font& font) { setDrawn(font_, font); }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) { setDrawn(textColor_, color); }
    TextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TextAlignment alignment) { setDrawn(textAlignment_, alignment); }
    // 0: as many lines as the text needs.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines) { setDrawn(numberOfLines_, lines); }
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode) { setDrawn(lineBreakMode_, mode); }

    // Resizes the label, origin kept, to its text measured without a width limit (lines break
    // at line feeds only), at most numberOfLines lines.
    void sizeToFit();

private:
    std::string text_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    TextAlignment textAlignment_ = TextAlignment::Left;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TailTruncation;
};

}  // namespace ui
