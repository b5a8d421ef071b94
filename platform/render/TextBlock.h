#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/FontBook.h"
#include "platform/ui/Color.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextMeasurer.h"

namespace render {

// One text shaped in a font within limits, as a label, a field or a measurement sees it. Only
// the first `limits.lines` lines count (all of them for 0); a truncating line break puts its
// ellipsis on the last line that counts. An empty text has no lines and measures 0 x 0.
class TextBlock {
public:
    TextBlock(FontBook& fonts, std::string_view text, const ui::Font& font,
              const ui::TextLimits& limits, ui::TextAlignment alignment = ui::TextAlignment::Left);
    ~TextBlock();
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

    // The widest line that counts by the lines that count.
    ui::Size size() const { return size_; }
    // How far each character advances its line, in the text's order, as the glyphs are drawn:
    // a cluster of several characters (a ligature, a mark on its base) shares its width evenly.
    std::vector<double> characterAdvances() const;
    // Keeps only the leading lines that lie within the height (at least one), moving a
    // truncating line break's ellipsis onto the last of them.
    void keepLinesWithin(double height);

    // Draws the lines that count from `box`'s top left. With a width limit the lines are aligned
    // within that width; without one the block is aligned within the box's width.
    void draw(cairo_t* cr, const ui::Rect& box, const ui::Color& color) const;

private:
    struct LayoutUnref {
        void operator()(PangoLayout* layout) const;
    };
    // A truncating line break ellipsizes the last of that many lines.
    void truncateAfter(int lines);
    void measureCountedLines(int lineLimit);
    int linesWithin(double height) const;

    std::unique_ptr<PangoLayout, LayoutUnref> layout_;
    bool widthLimited_;
    PangoEllipsizeMode ellipsis_;
    ui::TextAlignment alignment_;
    int lineCount_ = 0;
    ui::Size size_;
    // The bottom of each line that counts, from the block's top.
    std::vector<double> lineBottoms_;
};

}  // namespace render
