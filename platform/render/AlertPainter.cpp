/*
 * Computes where an alert's parts go from the screen size and measured text, and paints from that
 * layout; paint() recomputes it on every call. The layout caps the box width, wraps title and
 * message to the text width, orders the buttons, and shrinks the message so the box fits the
 * screen before centring it. Painting dims the whole screen, fills the rounded box, clips to it,
 * then draws the text, dividing lines and button titles.
 */
#include "platform/render/AlertPainter.h"

#include <algorithm>

#include "platform/render/Drawing.h"
#include "platform/render/TextBlock.h"
#include "platform/ui/AlertView.h"

namespace render {

namespace {

constexpr double kScreenMargin = 10;
constexpr double kTextInset = 16;
constexpr double kTextTop = 20;
constexpr double kTextGap = 4;
constexpr double kTextBottom = 20;
constexpr double kCornerRadius = 7;
constexpr double kHairline = 0.5;
const ui::Color kBackdropColor = ui::Color::white(0, 0.4);
const ui::Color kBoxColor = ui::Color::white(0.97);
const ui::Color kTextColor = ui::Color::black();
const ui::Color kLineColor = ui::Color::white(0.78);
const ui::Color kButtonColor = ui::Color::rgb255(0, 122, 255);
const ui::Font kTitleFont = ui::Font::boldSystemFont(17);
const ui::Font kMessageFont = ui::Font::systemFont(13);
const ui::Font kButtonFont = ui::Font::systemFont(17);
const ui::Font kCancelButtonFont = ui::Font::boldSystemFont(17);

// A missing text is measured and drawn as empty; the static keeps the returned reference valid.
const std::string& textOf(const std::optional<std::string>& text) {
    static const std::string none;
    return text ? *text : none;
}

// Only the width is limited, so text wraps to as many lines as it needs.
ui::TextLimits wrappedWithin(double width) {
    ui::TextLimits limits;
    limits.width = width;
    return limits;
}

// Button indexes in the order they are laid out.
std::vector<int> buttonOrder(const ui::AlertView& alert) {
    std::vector<int> order;
    const int cancel = alert.cancelButtonIndex();
    for (int index = 0; index < alert.numberOfButtons(); ++index) {
        if (index != cancel) order.push_back(index);
    }
    if (cancel < 0) return order;
    if (alert.numberOfButtons() == 2) {
        order.insert(order.begin(), cancel);
    } else {
        order.push_back(cancel);
    }
    return order;
}

}  // namespace

AlertLayout AlertPainter::layout(const ui::AlertView& alert, ui::Size screen) {
    AlertLayout layout;
    // On a 320-point screen the box is min(270, 300) = 270 wide and the text 238; on a 200-point
    // screen the box is 180 and the text 148.
    const double boxWidth = std::min(kBoxWidth, screen.width - 2 * kScreenMargin);
    const double textWidth = boxWidth - 2 * kTextInset;
    const double titleHeight =
        TextBlock(fonts_, textOf(alert.title()), kTitleFont, wrappedWithin(textWidth))
            .size()
            .height;
    double messageHeight =
        TextBlock(fonts_, textOf(alert.message()), kMessageFont, wrappedWithin(textWidth))
            .size()
            .height;
    const double gap = titleHeight > 0 && messageHeight > 0 ? kTextGap : 0;

    const std::vector<int> order = buttonOrder(alert);
    const bool sideBySide = order.size() == 2;
    // Two buttons share one row, so they take 44 points; three stacked take 132.
    const double buttonsHeight =
        (sideBySide ? 1 : static_cast<double>(order.size())) * kButtonHeight;
    const double fixedHeight = kTextTop + titleHeight + gap + kTextBottom + buttonsHeight;
    // The message gets only the height left after the fixed parts. For a 480-point screen with
    // fixed parts of 110, the room is 480 - 20 - 110 = 350, so a 500-point message becomes 350;
    // negative room gives 0.
    messageHeight = std::clamp(screen.height - 2 * kScreenMargin - fixedHeight, 0.0, messageHeight);
    const double boxHeight = fixedHeight + messageHeight;

    layout.box = ui::Rect((screen.width - boxWidth) / 2, (screen.height - boxHeight) / 2, boxWidth,
                          boxHeight);
    const double textLeft = layout.box.x() + kTextInset;
    layout.title = ui::Rect(textLeft, layout.box.y() + kTextTop, textWidth, titleHeight);
    layout.message = ui::Rect(textLeft, layout.title.maxY() + gap, textWidth, messageHeight);

    const double buttonsTop = layout.box.maxY() - buttonsHeight;
    const double buttonWidth = sideBySide ? boxWidth / 2 : boxWidth;
    for (std::size_t place = 0; place < order.size(); ++place) {
        // Two buttons in a 270-point box are 135 wide each, the second starting 135 points right
        // of the box's left edge.
        const double column = sideBySide ? static_cast<double>(place) : 0;
        const double row = sideBySide ? 0 : static_cast<double>(place);
        layout.buttons.push_back(
            {order[place], ui::Rect(layout.box.x() + column * buttonWidth,
                                    buttonsTop + row * kButtonHeight, buttonWidth, kButtonHeight)});
    }
    return layout;
}

void AlertPainter::paint(cairo_t* cr, const ui::AlertView& alert, ui::Size screen) {
    const AlertLayout placed = layout(alert, screen);
    // The save and restore keep the clip and colours from leaking to later drawing.
    cairo_save(cr);
    setSourceColor(cr, kBackdropColor);
    cairo_rectangle(cr, 0, 0, screen.width, screen.height);
    cairo_fill(cr);

    addRoundedRect(cr, placed.box, kCornerRadius);
    setSourceColor(cr, kBoxColor);
    // fill_preserve keeps the rounded path so the clip can reuse it, stopping lines and text from
    // spilling past the corners.
    cairo_fill_preserve(cr);
    cairo_clip(cr);

    TextBlock(fonts_, textOf(alert.title()), kTitleFont, wrappedWithin(placed.title.width()),
              ui::TextAlignment::Center)
        .draw(cr, placed.title, kTextColor);
    TextBlock message(fonts_, textOf(alert.message()), kMessageFont,
                      wrappedWithin(placed.message.width()), ui::TextAlignment::Center);
    // keepLinesWithin drops lines that no longer fit after layout cut the message; nothing is
    // drawn when it got no height.
    if (placed.message.height() > 0) {
        message.keepLinesWithin(placed.message.height());
        message.draw(cr, placed.message, kTextColor);
    }
    paintButtons(cr, alert, placed);
    cairo_restore(cr);
}

void AlertPainter::paintButtons(cairo_t* cr, const ui::AlertView& alert,
                                const AlertLayout& layout) {
    setSourceColor(cr, kLineColor);
    cairo_set_line_width(cr, kHairline);
    for (const auto& button : layout.buttons) {
        // A line above each button, and between two side by side.
        cairo_move_to(cr, button.frame.minX(), button.frame.minY());
        cairo_line_to(cr, button.frame.maxX(), button.frame.minY());
        // Only the right button of a side-by-side pair starts past the box's left edge, so it
        // alone gets the vertical divider.
        if (button.frame.minX() > layout.box.minX()) {
            cairo_move_to(cr, button.frame.minX(), button.frame.minY());
            cairo_line_to(cr, button.frame.minX(), button.frame.maxY());
        }
    }
    cairo_stroke(cr);

    for (const auto& button : layout.buttons) {
        const ui::Font& font =
            button.index == alert.cancelButtonIndex() ? kCancelButtonFont : kButtonFont;
        // Button titles stay on one line inside the inset and lose their tail when too long.
        ui::TextLimits oneLine = wrappedWithin(button.frame.width() - 2 * kTextInset);
        oneLine.lines = 1;
        oneLine.lineBreak = ui::LineBreakMode::TailTruncation;
        const TextBlock title(fonts_, textOf(alert.buttonTitleAtIndex(button.index)), font, oneLine,
                              ui::TextAlignment::Center);
        // Centres the title vertically: a 20-point title in a 44-point button starts 12 points
        // down.
        const double top = button.frame.y() + (button.frame.height() - title.size().height) / 2;
        title.draw(cr,
                   ui::Rect(button.frame.x() + kTextInset, top,
                            button.frame.width() - 2 * kTextInset, title.size().height),
                   kButtonColor);
    }
}

}  // namespace render
