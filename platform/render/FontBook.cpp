/*
 * Holds the one Pango context texts are shaped in and a description for each font, made on first
 * request and kept. A font's description names its own family before the book's family when it has
 * one, sets bold only for the bold system font, and sizes it absolutely. The context is set up
 * once so measured widths stay fractional.
 */
#include "platform/render/FontBook.h"

#include <pango/pangocairo.h>

#include <algorithm>

namespace render {

namespace {

std::string familiesFor(const ui::Font& font) {
    // Only a named font with a name puts its family first, in Pango's comma-separated list; other
    // kinds use the book's family alone.
    if (font.kind() != ui::Font::Kind::Named || font.name().empty()) return FontBook::kFamily;
    return font.name() + "," + FontBook::kFamily;
}

void useUnhintedMetrics(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    // With metric hinting and glyph rounding off, widths are not snapped to whole device pixels,
    // so they do not change with the scale.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
}

}  // namespace

void FontBook::ObjectUnref::operator()(void* object) const {
    g_object_unref(object);
}

void FontBook::DescriptionFree::operator()(PangoFontDescription* description) const {
    pango_font_description_free(description);
}

// Every book shapes in the thread's one font map: a map of its own would map the font file and
// cache its faces again.
FontBook::FontBook()
    : context_(pango_font_map_create_context(pango_cairo_font_map_get_default())) {
    useUnhintedMetrics(context_.get());
}

FontBook::~FontBook() = default;

const PangoFontDescription* FontBook::description(const ui::Font& font) {
    // The key holds only kind, name and size, so fonts alike in these share one description.
    Key key{font.kind(), font.name(), font.pointSize()};
    auto found = descriptions_.find(key);
    if (found != descriptions_.end()) return found->second.get();

    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, familiesFor(font).c_str());
    pango_font_description_set_weight(description, font.kind() == ui::Font::Kind::BoldSystem
                                                       ? PANGO_WEIGHT_BOLD
                                                       : PANGO_WEIGHT_NORMAL);
    // A negative size is taken as 0; PANGO_SCALE turns points into Pango units.
    pango_font_description_set_absolute_size(description,
                                             std::max(font.pointSize(), 0.0) * PANGO_SCALE);
    // The map owns the description through DescriptionFree, and its nodes do not move, so the
    // pointer lasts as long as the entry.
    return descriptions_.emplace(key, description).first->second.get();
}

}  // namespace render

