/*
 * Wraps one PangoLayout set up from a font, a width limit, a line break mode and an alignment, and
 * measures only the lines that count. The constructor configures the layout and applies truncation
 * through truncateAfter; measureCountedLines then fills lineCount_, lineBottoms_ and size_.
 * keepLinesWithin repeats those two steps with fewer lines. characterAdvances reads widths back
 * from the shaped runs, and draw paints the layout clipped to the measured height.
 */
#include "platform/render/TextBlock.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Drawing.h"

namespace render {

namespace {

// Only the three truncating modes ellipsize; every wrapping mode maps to none, which truncateAfter
// takes as nothing to do.
PangoEllipsizeMode ellipsisFor(ui::LineBreakMode mode) {
    switch (mode) {
        case ui::LineBreakMode::HeadTruncation:
            return PANGO_ELLIPSIZE_START;
        case ui::LineBreakMode::MiddleTruncation:
            return PANGO_ELLIPSIZE_MIDDLE;
        case ui::LineBreakMode::TailTruncation:
            return PANGO_ELLIPSIZE_END;
        default:
            return PANGO_ELLIPSIZE_NONE;
    }
}

PangoAlignment pangoAlignment(ui::TextAlignment alignment) {
    switch (alignment) {
        case ui::TextAlignment::Center:
            return PANGO_ALIGN_CENTER;
        case ui::TextAlignment::Right:
            return PANGO_ALIGN_RIGHT;
        default:
            return PANGO_ALIGN_LEFT;
    }
}

// The share of the box's spare width placed left of the block when draw aligns the block itself.
double alignmentShare(ui::TextAlignment alignment) {
    switch (alignment) {
        case ui::TextAlignment::Center:
            return 0.5;
        case ui::TextAlignment::Right:
            return 1;
        default:
            return 0;
    }
}

// Pango works in integer units of 1/PANGO_SCALE point; with PANGO_SCALE 1024, 10.5 points round to
// 10752.
int toPango(double units) {
    return static_cast<int>(std::lround(units * PANGO_SCALE));
}

double fromPango(int units) {
    return static_cast<double>(units) / PANGO_SCALE;
}

}  // namespace

void TextBlock::LayoutUnref::operator()(PangoLayout* layout) const {
    g_object_unref(layout);
}

TextBlock::TextBlock(FontBook& fonts, std::string_view text, const ui::Font& font,
                     const ui::TextLimits& limits, ui::TextAlignment alignment)
    : layout_(pango_layout_new(fonts.context())),
      widthLimited_(std::isfinite(limits.width)),
      ellipsis_(ellipsisFor(limits.lineBreak)),
      alignment_(alignment) {
    PangoLayout* layout = layout_.get();
    pango_layout_set_font_description(layout, fonts.description(font));
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    pango_layout_set_alignment(layout, pangoAlignment(alignment));
    // An infinite width means no limit: the layout gets no width, wrap or ellipsis, so truncation
    // never applies.
    if (widthLimited_) {
        // Holds a negative limit at 0, since Pango takes -1 as no width at all.
        pango_layout_set_width(layout, toPango(std::max(limits.width, 0.0)));
        pango_layout_set_wrap(layout, limits.lineBreak == ui::LineBreakMode::CharacterWrap
                                          ? PANGO_WRAP_CHAR
                                          : PANGO_WRAP_WORD_CHAR);
        // A limit of 0 lines means all lines count, so nothing is ellipsized.
        if (limits.lines > 0) truncateAfter(limits.lines);
    }
    // An empty text leaves lineCount_ at 0, so draw returns at once.
    if (!text.empty()) measureCountedLines(limits.lines);
}

TextBlock::~TextBlock() = default;

void TextBlock::truncateAfter(int lines) {
    if (!widthLimited_ || ellipsis_ == PANGO_ELLIPSIZE_NONE) return;
    pango_layout_set_ellipsize(layout_.get(), ellipsis_);
    // A negative height asks Pango for at most that many lines, the last one ellipsized.
    pango_layout_set_height(layout_.get(), -lines);
}

void TextBlock::measureCountedLines(int lineLimit) {
    lineBottoms_.clear();
    const int lines = pango_layout_get_line_count(layout_.get());
    // Without ellipsizing, Pango lays out every wrapped line, so the count is cut here: 5 lines
    // with a limit of 2 count as 2.
    lineCount_ = lineLimit > 0 ? std::min(lines, lineLimit) : lines;
    PangoLayoutIter* iter = pango_layout_get_iter(layout_.get());
    int widest = 0;
    for (int line = 0; line < lineCount_; ++line) {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        widest = std::max(widest, logical.width);
        // Bottoms rise line by line, which the binary search in linesWithin relies on.
        lineBottoms_.push_back(fromPango(logical.y + logical.height));
        pango_layout_iter_next_line(iter);
    }
    pango_layout_iter_free(iter);
    size_ = {fromPango(widest), lineBottoms_.empty() ? 0 : lineBottoms_.back()};
}

int TextBlock::linesWithin(double height) const {
    const auto within = std::upper_bound(lineBottoms_.begin(), lineBottoms_.end(), height);
    // Counts the lines whose bottom is at most the height: bottoms 14, 28, 42 and height 30 give
    // 2. A block with lines keeps 1 even when its first line is taller; an empty block gives 0.
    return std::max(static_cast<int>(within - lineBottoms_.begin()), std::min(lineCount_, 1));
}

void TextBlock::keepLinesWithin(double height) {
    const int kept = linesWithin(height);
    if (kept >= lineCount_) return;
    truncateAfter(kept);
    // Measures again after the new truncation, so size_ and lineBottoms_ cover only the kept
    // lines.
    measureCountedLines(kept);
}

std::vector<double> TextBlock::characterAdvances() const {
    PangoLayout* layout = layout_.get();
    const char* text = pango_layout_get_text(layout);
    // A line's runs come in visual order; in the text's order each starts where the one before
    // it ends, so its first character is the count of the characters before it.
    std::vector<PangoGlyphItem*> runs;
    for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
        for (GSList* run = static_cast<PangoLayoutLine*>(line->data)->runs; run; run = run->next) {
            runs.push_back(static_cast<PangoGlyphItem*>(run->data));
        }
    }
    // Sorting by byte offset puts the runs back in text order, whatever the visual order of
    // right-to-left runs.
    std::sort(runs.begin(), runs.end(),
              [](const PangoGlyphItem* a, const PangoGlyphItem* b) { return a->item->offset < b->item->offset; });
    std::vector<double> advances;
    advances.reserve(static_cast<std::size_t>(pango_layout_get_character_count(layout)));
    std::vector<int> widths;
    for (PangoGlyphItem* run : runs) {
        widths.assign(static_cast<std::size_t>(run->item->num_chars), 0);
        pango_glyph_item_get_logical_widths(run, text, widths.data());
        for (const int width : widths) advances.push_back(fromPango(width));
    }
    return advances;
}

void TextBlock::draw(cairo_t* cr, const ui::Rect& box, const ui::Color& color) const {
    if (lineCount_ == 0) return;
    double left = box.x();
    // With a width limit, Pango aligns each line within it. Without one, the whole block is
    // shifted by its share of the spare width: a box 100 wide, text 40 wide and centring give left
    // + 30.
    if (!widthLimited_) left += (box.width() - size_.width) * alignmentShare(alignment_);
    cairo_save(cr);
    // Clipping to the counted height hides lines that Pango laid out past the limit.
    cairo_rectangle(cr, box.x(), box.y(), box.width(), size_.height);
    cairo_clip(cr);
    setSourceColor(cr, color);
    cairo_move_to(cr, left, box.y());
    pango_cairo_show_layout(cr, layout_.get());
    cairo_restore(cr);
}

}  // namespace render
