#pragma once

#include "platform/ui/TextMeasurer.h"

namespace ui {

// A measurer whose every character (code point) advances the same width, a fixed share of the
// font size, and whose lines are a fixed share of the font size high. Lines break at any
// character once the next one would pass the width limit, and at line feeds. With the default
// shares, "Ze用户" in a 10-point font is 40 x 10.
class FixedAdvanceTextMeasurer : public TextMeasurer {
public:
    explicit FixedAdvanceTextMeasurer(double advancePerPoint = 1, double lineHeightPerPoint = 1)
        : advancePerPoint_(advancePerPoint), lineHeightPerPoint_(lineHeightPerPoint) {}

    Size measure(std::string_view text, const Font& font, const TextLimits& limits) const override;

private:
    double advancePerPoint_;
    double lineHeightPerPoint_;
};

}  // namespace ui
