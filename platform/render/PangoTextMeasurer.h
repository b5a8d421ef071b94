#pragma once

#include "platform/render/FontBook.h"
#include "platform/ui/TextMeasurer.h"

namespace render {

// The product's measurer: texts shaped by Pango in the faces the painter draws them in, so a
// label sized to its text holds it when painted. Install it with ui::TextMeasurer::setShared.
// Main thread only.
class PangoTextMeasurer : public ui::TextMeasurer {
public:
    ui::Size measure(std::string_view text, const ui::Font& font,
                     const ui::TextLimits& limits) const override;
    // From one shaping of the whole line, where the painter draws its glyphs; not rounded, unlike
    // the sizes: a caret stands between two glyphs, not a point past them.
    std::vector<double> characterAdvances(std::string_view text, const ui::Font& font) const override;

private:
    // Shaping caches fonts, which measuring does not change as far as callers can see.
    mutable FontBook fonts_;
};

}  // namespace render
