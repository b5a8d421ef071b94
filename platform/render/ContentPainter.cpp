/*
 * Paints what each kind of view shows of itself: a picture, a button's background, a label's text,
 * a field's text or placeholder with its caret, a spinning indicator, page dots, or a toolbar with
 * its titles. `paint` tries the kinds in turn and hands the view to one painter. Text is shaped
 * through TextBlock with the shared FontBook. A field's text comes from the LineCache, so the
 * repaint on every frame of the caret's blink does not shape it again. The caret and the spinner
 * read the main run loop's clock.
 */
#include "platform/render/ContentPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/render/Drawing.h"
#include "platform/render/TextBlock.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldLayout.h"
#include "platform/ui/Toolbar.h"

namespace render {

namespace {

const ui::Color kPlaceholderColor = ui::Color::white(0.7);
constexpr int kSpinnerSpokes = 12;
// The insertion point: shown this share of every second.
constexpr double kCaretShownShare = 0.5;
const ui::Color kCaretColor = ui::Color::rgb255(66, 107, 242);
// Dots other than the current one are white at 0.3 alpha; the control's tint colours, when set,
// take the place of both.
const ui::Color kPageDotColor = ui::Color::white(1, 0.3);
const ui::Color kCurrentPageDotColor = ui::Color::white(1);
const ui::Color kToolbarItemColor = ui::Color::rgb255(0, 122, 255);
const ui::Color kDisabledItemColor = ui::Color::white(0.6);
constexpr double kToolbarMargin = 6;
constexpr double kToolbarItemPadding = 10;
constexpr double kToolbarFontSize = 17;

// A line, vertically centred in the box.
void drawCentred(cairo_t* cr, const TextBlock& line, const ui::Color& color, const ui::Rect& box) {
    const double top = box.y() + (box.height() - line.size().height) / 2;
    line.draw(cr, ui::Rect(box.x(), top, box.width(), line.size().height), color);
}

// Text set on one line, vertically centred in the box.
void drawCentredLine(cairo_t* cr, FontBook& fonts, const std::string& text, const ui::Font& font,
                     const ui::Color& color, ui::TextAlignment alignment, const ui::Rect& box) {
    ui::TextLimits oneLine;
    oneLine.lines = 1;
    // The TextBlock is a temporary that lives to the end of this statement, so drawCentred may use
    // it; only one line is asked for.
    drawCentred(cr, TextBlock(fonts, text, font, oneLine, alignment), color, box);
}

ui::Font toolbarFontFor(const ui::BarButtonItem& item) {
    return item.style() == ui::BarButtonItemStyle::Done ? ui::Font::boldSystemFont(kToolbarFontSize)
                                                        : ui::Font::systemFont(kToolbarFontSize);
}

}  // namespace

void ContentPainter::paint(cairo_t* cr, const ui::View& view) {
    // Kinds are tried in this order and the first match wins, so a view of more than one of these
    // kinds is painted only as the first. A view of none of them draws nothing here.
    if (auto* imageView = dynamic_cast<const ui::ImageView*>(&view)) {
        paintImageView(cr, *imageView);
    } else if (auto* button = dynamic_cast<const ui::Button*>(&view)) {
        paintButton(cr, *button);
    } else if (auto* label = dynamic_cast<const ui::Label*>(&view)) {
        paintLabel(cr, *label);
    } else if (auto* field = dynamic_cast<const ui::TextField*>(&view)) {
        paintTextField(cr, *field);
    } else if (auto* spinner = dynamic_cast<const ui::ActivityIndicatorView*>(&view)) {
        paintSpinner(cr, *spinner);
    } else if (auto* control = dynamic_cast<const ui::PageControl*>(&view)) {
        paintPageDots(cr, *control);
    } else if (auto* toolbar = dynamic_cast<const ui::Toolbar*>(&view)) {
        paintToolbar(cr, *toolbar);
    }
}

void ContentPainter::paintImageView(cairo_t* cr, const ui::ImageView& view) {
    if (view.image()) images_.draw(cr, *view.image(), view.bounds());
}

void ContentPainter::paintButton(cairo_t* cr, const ui::Button& button) {
    // The picture and the title are the button's own subviews and paint themselves.
    if (auto background = button.currentBackgroundImage()) {
        images_.draw(cr, *background, button.bounds());
    }
}

void ContentPainter::paintLabel(cairo_t* cr, const ui::Label& label) {
    const ui::Rect& bounds = label.bounds();
    ui::TextLimits limits;
    limits.width = bounds.width();
    // The label's line count and break mode go to the block as they are, and the block then keeps
    // the lines the label's height holds.
    limits.lines = label.numberOfLines();
    limits.lineBreak = label.lineBreakMode();
    TextBlock block(fonts_, label.text(), label.font(), limits, label.textAlignment());
    block.keepLinesWithin(bounds.height());
    // The block is centred vertically: a block 30 high in bounds 50 high at y 0 has its top at 10.
    const double top = bounds.y() + (bounds.height() - block.size().height) / 2;
    block.draw(cr, ui::Rect(bounds.x(), top, bounds.width(), block.size().height),
               label.textColor());
}

void ContentPainter::paintTextField(cairo_t* cr, const ui::TextField& field) {
    // The layout, taken from the field, gives the text area, the x where the text starts and the
    // caret's x.
    const ui::TextFieldLayout layout(field);
    const ui::Rect& area = layout.textArea();
    // The clip hides text that runs past the area; saving and restoring ends the clip before the
    // caret is drawn.
    cairo_save(cr);
    cairo_rectangle(cr, area.x(), area.y(), area.width(), area.height());
    cairo_clip(cr);
    if (!layout.shownText().empty()) {
        // From the text's start, which may lie left of the area, to the area's right edge.
        drawCentred(cr, lines_.line(layout.shownText(), field.font()), field.textColor(),
                    ui::Rect(layout.textX(), area.y(), area.maxX() - layout.textX(), area.height()));
    } else if (field.placeholder()) {
        drawCentredLine(cr, fonts_, *field.placeholder(), field.font(), kPlaceholderColor,
                        field.textAlignment(), area);
    }
    cairo_restore(cr);
    // Only the field being edited gets a caret, and only in the shown half of each second.
    if (field.isEditing() && caretShown()) paintCaret(cr, field, layout);
}

bool ContentPainter::caretShown() {
    const double seconds = ns::RunLoop::main().now();
    // Only the fraction of the clock's seconds counts: at 12.3 s it is 0.3 and the caret shows; at
    // 12.7 s it is hidden.
    return seconds - std::floor(seconds) < kCaretShownShare;
}

void ContentPainter::paintCaret(cairo_t* cr, const ui::TextField& field,
                                const ui::TextFieldLayout& layout) {
    // A cached single space gives the font's line height, so the caret is as tall as a line but no
    // taller than the area.
    const TextBlock& line = lines_.line(" ", field.font());
    const ui::Rect& area = layout.textArea();
    const double height = std::min(line.size().height, area.height());
    setSourceColor(cr, kCaretColor);
    cairo_rectangle(cr, layout.caretX(), area.y() + (area.height() - height) / 2,
                    ui::TextFieldLayout::kCaretWidth, height);
    cairo_fill(cr);
}

void ContentPainter::paintSpinner(cairo_t* cr, const ui::ActivityIndicatorView& spinner) {
    // A stopped indicator draws nothing, not even still spokes.
    if (!spinner.isAnimating()) return;
    const ui::Rect& bounds = spinner.bounds();
    const double radius = std::min(bounds.width(), bounds.height()) / 2;
    const ui::Color color = spinner.style() == ui::ActivityIndicatorViewStyle::Gray
                                ? ui::Color::white(0.45)
                                : ui::Color::white(1);
    // One turn a second on the run loop's clock, so the spinner turns between frames.
    const double turns = ns::RunLoop::main().now();
    // The lead spoke is the twelfth of the current second the clock is in: at 5.25 s it is spoke
    // 3.
    const int lead = static_cast<int>(std::floor((turns - std::floor(turns)) * kSpinnerSpokes));
    cairo_save(cr);
    cairo_translate(cr, bounds.midX(), bounds.midY());
    cairo_set_line_width(cr, radius * 0.18);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int spoke = 0; spoke < kSpinnerSpokes; ++spoke) {
        // Steps each spoke lags the lead, wrapping round: with lead 3, spoke 4 is 11 behind and
        // its alpha is 1 − 0.75 × 11 / 12 = 0.3125; the lead is opaque.
        const int behind = (lead - spoke + kSpinnerSpokes) % kSpinnerSpokes;
        // Spoke 0 points up; as cairo's y axis points down, higher spokes go clockwise, spoke 3
        // pointing right.
        const double angle = 2 * std::numbers::pi * spoke / kSpinnerSpokes - std::numbers::pi / 2;
        cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(),
                              1.0 - 0.75 * behind / kSpinnerSpokes);
        cairo_move_to(cr, std::cos(angle) * radius * 0.45, std::sin(angle) * radius * 0.45);
        cairo_line_to(cr, std::cos(angle) * radius * 0.9, std::sin(angle) * radius * 0.9);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void ContentPainter::paintPageDots(cairo_t* cr, const ui::PageControl& control) {
    const auto& dots = control.subviews();
    // Pages without a dot subview, and subviews beyond the page count, are left out.
    const int count = std::min<int>(control.numberOfPages(), static_cast<int>(dots.size()));
    for (int page = 0; page < count; ++page) {
        // A dot with a picture of its own is painted as the picture view it is.
        auto* dot = dynamic_cast<const ui::ImageView*>(dots[page].get());
        if (!dot || dot->image() || dot->isHidden()) continue;
        const ui::Rect frame = dot->frame();
        setSourceColor(cr,
                       page == control.currentPage()
                           ? control.currentPageIndicatorTintColor().value_or(kCurrentPageDotColor)
                           : control.pageIndicatorTintColor().value_or(kPageDotColor));
        cairo_new_sub_path(cr);
        cairo_arc(cr, frame.midX(), frame.midY(), std::min(frame.width(), frame.height()) / 2, 0,
                  2 * std::numbers::pi);
        cairo_fill(cr);
    }
}

void ContentPainter::paintToolbar(cairo_t* cr, const ui::Toolbar& toolbar) {
    const ui::Rect& bounds = toolbar.bounds();
    // Any style but Default is dark: Black fills opaque black, other dark styles black at 0.7
    // alpha; the default bar is near-white.
    const bool dark = toolbar.barStyle() != ui::BarStyle::Default;
    setSourceColor(cr,
                   dark ? ui::Color::white(0, toolbar.barStyle() == ui::BarStyle::Black ? 1 : 0.7)
                        : ui::Color::white(0.97));
    cairo_rectangle(cr, bounds.x(), bounds.y(), bounds.width(), bounds.height());
    cairo_fill(cr);

    // Each item takes its title's width and some air, from the left; flexible spaces share
    // what is left over.
    const auto& items = toolbar.items();
    std::vector<double> slots;
    // Both end margins count as taken, so the leftover for flexible spaces is what neither margins
    // nor items use.
    double taken = 2 * kToolbarMargin;
    int flexibleSpaces = 0;
    for (const auto& item : items) {
        // A flexible space takes no width of its own here; any other item takes its title's width
        // in its font plus padding on both sides.
        const double slot =
            item->isFlexibleSpace()
                ? 0
                : TextBlock(fonts_, item->title(), toolbarFontFor(*item), {}).size().width +
                      2 * kToolbarItemPadding;
        slots.push_back(slot);
        taken += slot;
        flexibleSpaces += item->isFlexibleSpace() ? 1 : 0;
    }
    const double share =
        flexibleSpaces > 0 ? std::max(0.0, bounds.width() - taken) / flexibleSpaces : 0;
    const ui::Color enabledColor = dark ? ui::Color::white(1) : kToolbarItemColor;
    double left = bounds.x() + kToolbarMargin;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = *items[i];
        if (!item.isFlexibleSpace()) {
            drawCentredLine(cr, fonts_, item.title(), toolbarFontFor(item),
                            item.isEnabled() ? enabledColor : kDisabledItemColor,
                            ui::TextAlignment::Center,
                            ui::Rect(left, bounds.y(), slots[i], bounds.height()));
        }
        left += item.isFlexibleSpace() ? share : slots[i];
    }
}

}  // namespace render
