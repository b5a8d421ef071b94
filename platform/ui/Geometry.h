#pragma once

#include <iosfwd>
#include <string>

namespace ui {

// Points, sizes and rectangles in points, double precision, y growing downwards.
struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool isZero() const { return width == 0 && height == 0; }
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(Point origin, Size size) : origin(origin), size(size) {}
    Rect(double x, double y, double width, double height) : origin{x, y}, size{width, height} {}

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    Point center() const { return {midX(), midY()}; }

    // Half-open on the far edges, so neighbouring rectangles never share a point.
    bool contains(Point point) const;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// Toward zero: the layouts cut sizes "to whole points" this way, negative ones included.
double truncated(double value);
Size truncated(Size size);

// Text forms for logs: "{x, y}", "{w, h}", "{{x, y}, {w, h}}", numbers in their shortest form.
std::string toString(Point point);
std::string toString(Size size);
std::string toString(const Rect& rect);

std::ostream& operator<<(std::ostream& out, Point point);
std::ostream& operator<<(std::ostream& out, Size size);
std::ostream& operator<<(std::ostream& out, const Rect& rect);

}  // namespace ui
