#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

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
    // How far each character (code point) of a text set on one line advances it, unrounded and
    // in the text's order: a caret after the n-th character stands at the sum of the first n.
    // The base measures each character alone.
    virtual std::vector<double> characterAdvances(std::string_view text, const Font& font) const;

    static const TextMeasurer& shared();
    // An empty pointer puts the fixed-advance measurer back.
    static void setShared(std::shared_ptr<const TextMeasurer> measurer);
    // Changes with every setShared, so that what was measured before can tell it is stale.
    static std::uint64_t generation();
};

}  // namespace ui
