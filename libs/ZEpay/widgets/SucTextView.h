#pragma once

#include <span>
#include <string_view>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

// The notes on prepaid-card payments under the order-submitted panel: a transparent view that
// draws fixed lines, one per rectangle as wide as the view. The line breaks are part of the
// texts, so the lines are chosen per device class and, on phones, per shape of the view.
// Main thread only.
class SucTextView : public ui::View {
public:
    enum class Layout { Tablet, NarrowPhone, WidePhone };

    struct Line {
        double y;
        double fontSize;
        bool reminder;  // the closing request, drawn in red; the other lines are grey
        std::string_view text;
    };

    static const ui::Color& grey();
    static const ui::Color& red();

    // Tablets draw one layout whatever the view's shape; phones by the shape of the frame.
    static Layout layoutFor(bool isPad, ui::Size frameSize);
    static std::span<const Line> linesFor(Layout layout);

    explicit SucTextView(const ui::Rect& frame = {});

    void drawRect(ui::DrawingContext& context, const ui::Rect& rect) override;
};
