#pragma once

#include <memory>

namespace ui {

class Image;

// A colour with components from 0 to 1, or a picture tiled as a colour.
class Color {
public:
    // Components on the 0-255 scale the screens are written in; alpha from 0 to 1.
    static Color rgb255(double red, double green, double blue, double alpha = 1);
    static Color white(double white, double alpha = 1);
    static Color black() { return white(0); }
    static Color clear() { return white(0, 0); }
    static Color patternImage(std::shared_ptr<Image> image);

    double red() const { return red_; }
    double green() const { return green_; }
    double blue() const { return blue_; }
    double alpha() const { return alpha_; }
    // The tiled picture of a pattern colour (components then read as clear); else empty.
    const std::shared_ptr<Image>& pattern() const { return pattern_; }

    friend bool operator==(const Color&, const Color&) = default;

private:
    Color(double red, double green, double blue, double alpha)
        : red_(red), green_(green), blue_(blue), alpha_(alpha) {}

    double red_;
    double green_;
    double blue_;
    double alpha_;
    std::shared_ptr<Image> pattern_;
};

}  // namespace ui
