#pragma once

#include <cairo.h>

#include <string>

#include "platform/render/FontBook.h"
#include "platform/render/ImagePainter.h"
#include "platform/render/LineCache.h"

namespace ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
class PageControl;
class TextField;
class TextFieldLayout;
class Toolbar;
class View;
}  // namespace ui

namespace render {

// What a view of each kind shows of itself between its background and its subviews, drawn in
// the view's coordinates. Views of other kinds show nothing here. Main thread only.
class ContentPainter {
public:
    ContentPainter(FontBook& fonts, ImagePainter& images) : fonts_(fonts), images_(images) {}

    void paint(cairo_t* cr, const ui::View& view);

private:
    void paintImageView(cairo_t* cr, const ui::ImageView& view);
    void paintButton(cairo_t* cr, const ui::Button& button);
    void paintLabel(cairo_t* cr, const ui::Label& label);
    void paintTextField(cairo_t* cr, const ui::TextField& field);
    // The blinking insertion point of the field that edits, on the run loop's clock.
    static bool caretShown();
    void paintCaret(cairo_t* cr, const ui::TextField& field, const ui::TextFieldLayout& layout);
    void paintSpinner(cairo_t* cr, const ui::ActivityIndicatorView& spinner);
    void paintPageDots(cairo_t* cr, const ui::PageControl& control);
    void paintToolbar(cairo_t* cr, const ui::Toolbar& toolbar);

    FontBook& fonts_;
    ImagePainter& images_;
    LineCache lines_{fonts_};
};

}  // namespace render
