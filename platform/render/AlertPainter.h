#pragma once

#include <cairo.h>

#include <vector>

#include "platform/render/FontBook.h"
#include "platform/ui/Geometry.h"

namespace ui {
class AlertView;
}

namespace render {

// Where the parts of an alert lie on a screen, in points. Buttons sit side by side when there
// are two, the cancel button on the left; otherwise they are stacked with the cancel button at
// the bottom.
struct AlertLayout {
    struct ButtonPlace {
        int index;
        ui::Rect frame;
    };
    ui::Rect box;
    ui::Rect title;
    ui::Rect message;
    std::vector<ButtonPlace> buttons;
};

// An alert over the screen: the screen dimmed, and the alert as a rounded box in the middle
// with its title, message and buttons. A message too long for the screen is cut. Main thread
// only.
class AlertPainter {
public:
    static constexpr double kBoxWidth = 270;
    static constexpr double kButtonHeight = 44;

    explicit AlertPainter(FontBook& fonts) : fonts_(fonts) {}

    AlertLayout layout(const ui::AlertView& alert, ui::Size screen);
    void paint(cairo_t* cr, const ui::AlertView& alert, ui::Size screen);

private:
    void paintButtons(cairo_t* cr, const ui::AlertView& alert, const AlertLayout& layout);

    FontBook& fonts_;
};

}  // namespace render
