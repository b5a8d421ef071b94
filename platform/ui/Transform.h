#pragma once

#include "platform/ui/Geometry.h"

namespace ui {

// A view's transform: the identity or a rotation about the view's centre. Positive angles
// turn clockwise on screen (y grows downwards), as on the phone.
class Transform {
public:
    Transform() = default;
    static Transform identity() { return {}; }
    static Transform rotation(double radians);

    double angle() const { return angle_; }
    bool isIdentity() const { return angle_ == 0; }

    // Cosine and sine with values within rounding of 0 or ±1 snapped, so a quarter turn of a
    // whole-point size stays whole.
    double cosine() const;
    double sine() const;

    // The transform applied to a vector, and its inverse.
    Point apply(Point vector) const;
    Point applyInverse(Point vector) const;
    // The size of the box around a rectangle of the given size once turned.
    Size boundingSize(Size size) const;

    friend bool operator==(const Transform&, const Transform&) = default;

private:
    explicit Transform(double angle) : angle_(angle) {}
    double angle_ = 0;
};

}  // namespace ui
