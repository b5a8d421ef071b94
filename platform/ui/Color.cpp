/*
 * Builds colours with every component clamped to 0–1; a pattern colour is clear with the picture
 * attached.
 */
#include "platform/ui/Color.h"

#include <algorithm>

namespace ui {

namespace {
double unit(double value) {
    return std::clamp(value, 0.0, 1.0);
}
}  // namespace

Color Color::rgb255(double red, double green, double blue, double alpha) {
    // Red 300 clamps to 1, and alpha is clamped as given rather than divided by 255.
    return Color(unit(red / 255), unit(green / 255), unit(blue / 255), unit(alpha));
}

Color Color::white(double white, double alpha) {
    return Color(unit(white), unit(white), unit(white), unit(alpha));
}

Color Color::patternImage(std::shared_ptr<Image> image) {
    Color color = clear();
    color.pattern_ = std::move(image);
    return color;
}

}  // namespace ui
