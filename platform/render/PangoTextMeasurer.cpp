#include "platform/render/PangoTextMeasurer.h"

#include <cmath>

#include "platform/render/TextBlock.h"

namespace render {

ui::Size PangoTextMeasurer::measure(std::string_view text, const ui::Font& font,
                                    const ui::TextLimits& limits) const {
    // Whole points up, as labels size themselves on the phone: screens cut measured widths
    // toward zero, and a label a fraction narrower than its text would cut the text off.
    const ui::Size size = TextBlock(fonts_, text, font, limits).size();
    return {std::ceil(size.width), std::ceil(size.height)};
}

std::vector<double> PangoTextMeasurer::characterAdvances(std::string_view text, const ui::Font& font) const {
    ui::TextLimits oneLine;
    oneLine.lines = 1;
    return TextBlock(fonts_, text, font, oneLine).characterAdvances();
}

}  // namespace render
