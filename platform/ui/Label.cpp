/*
 * Label construction turns touches off; sizeToFit measures the text with the label's line count
 * and break mode and keeps the origin.
 */
#include "platform/ui/Label.h"

#include "platform/ui/TextMeasurer.h"

namespace ui {

Label::Label(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
}

void Label::sizeToFit() {
    TextLimits limits;
    limits.lines = numberOfLines_;
    limits.lineBreak = lineBreakMode_;
    const Size size = TextMeasurer::shared().measure(text_, font_, limits);
    setFrame(Rect(frame().origin, size));
}

}  // namespace ui
