#pragma once

#include <limits>
#include <memory>
#include <string_view>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextLayout.h"

namespace ui {

// How far a text may spread: lines wrap within `width` (infinite: only at line feeds) and at
// most `lines` lines count (0: all of them).
struct TextLimits {
    double width = std::numeric_limits<double>::infinity();
    int lines = 0;
    LineBreakMode lineBreak = LineBreakMode::WordWrap;
};

// The size a text takes in a font. The product installs one backed by Pango at start-up; until
// then, and in tests, the fixed-advance measurer answers. Main thread only.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual Size measure(std::string_view text, const Font& font,
                         const TextLimits& limits) const = 0;
    // How far a text set on one line advances, unrounded: where a caret after it stands.
    virtual double lineAdvance(std::string_view text, const Font& font) const;

    static const TextMeasurer& shared();
    // An empty pointer puts the fixed-advance measurer back.
    static void setShared(std::shared_ptr<const TextMeasurer> measurer);
};

}  // namespace ui
