#pragma once

#include <string>

namespace ui {

// A font as the screens name it: the system font, its bold face, or a family by name, at a
// size in points. Which face is drawn is the painter's business.
class Font {
public:
    enum class Kind { System, BoldSystem, Named };

    static Font systemFont(double pointSize) { return Font(Kind::System, {}, pointSize); }
    static Font boldSystemFont(double pointSize) { return Font(Kind::BoldSystem, {}, pointSize); }
    static Font named(std::string name, double pointSize) {
        return Font(Kind::Named, std::move(name), pointSize);
    }

    Kind kind() const { return kind_; }
    // The family of a named font; empty for the system fonts.
    const std::string& name() const { return name_; }
    double pointSize() const { return pointSize_; }

    friend bool operator==(const Font&, const Font&) = default;

private:
    Font(Kind kind, std::string name, double pointSize)
        : kind_(kind), name_(std::move(name)), pointSize_(pointSize) {}

    Kind kind_;
    std::string name_;
    double pointSize_;
};

}  // namespace ui
