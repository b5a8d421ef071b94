/*
 * Rotates vectors with snapped cosine and sine and sizes the box around a turned rectangle.
 */
#include "platform/ui/Transform.h"

#include <cmath>

namespace ui {

namespace {

double snapped(double value) {
    constexpr double kTolerance = 1e-12;
    // Only values within 1e-12 of -1, 0 or 1 snap. For example, cos(pi/2), about 6e-17, becomes
    // exactly 0.
    for (double exact : {-1.0, 0.0, 1.0}) {
        if (std::abs(value - exact) < kTolerance) return exact;
    }
    return value;
}

}  // namespace

Transform Transform::rotation(double radians) {
    return Transform(radians);
}

double Transform::cosine() const {
    return snapped(std::cos(angle_));
}

double Transform::sine() const {
    return snapped(std::sin(angle_));
}

Point Transform::apply(Point vector) const {
    const double c = cosine(), s = sine();
    return {vector.x * c - vector.y * s, vector.x * s + vector.y * c};
}

Point Transform::applyInverse(Point vector) const {
    const double c = cosine(), s = sine();
    return {vector.x * c + vector.y * s, -vector.x * s + vector.y * c};
}

Size Transform::boundingSize(Size size) const {
    // Absolute values keep the box's sides positive for any angle. A quarter turn of 30 by 10
    // gives 10 by 30.
    const double c = std::abs(cosine()), s = std::abs(sine());
    return {size.width * c + size.height * s, size.width * s + size.height * c};
}

}  // namespace ui
