/*
 * Holds rectangle hit-testing, truncation toward zero and the text forms of points, sizes and
 * rectangles, with numbers printed in std::to_chars's shortest round-trip form.
 */
#include "platform/ui/Geometry.h"

#include <charconv>
#include <cmath>
#include <ostream>

namespace ui {

namespace {

std::string number(double value) {
    if (value == 0) return "0";  // also for -0
    char buffer[32];
    // Thirty-two characters hold any double's shortest form; for example 1.5 prints "1.5" and 2.0
    // prints "2".
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

bool Rect::contains(Point point) const {
    // A 10-wide rectangle at x 0 contains x 0 but not x 10.
    return point.x >= minX() && point.x < maxX() && point.y >= minY() && point.y < maxY();
}

double truncated(double value) {
    // For example, -2.7 gives -2, not -3.
    return std::trunc(value);
}

Size truncated(Size size) {
    return {truncated(size.width), truncated(size.height)};
}

std::string toString(Point point) {
    return "{" + number(point.x) + ", " + number(point.y) + "}";
}

std::string toString(Size size) {
    return "{" + number(size.width) + ", " + number(size.height) + "}";
}

std::string toString(const Rect& rect) {
    return "{" + toString(rect.origin) + ", " + toString(rect.size) + "}";
}

std::ostream& operator<<(std::ostream& out, Point point) {
    return out << toString(point);
}
std::ostream& operator<<(std::ostream& out, Size size) {
    return out << toString(size);
}
std::ostream& operator<<(std::ostream& out, const Rect& rect) {
    return out << toString(rect);
}

}  // namespace ui
