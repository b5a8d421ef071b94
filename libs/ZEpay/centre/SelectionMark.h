#pragma once

#include <string>

namespace ui {
class View;
}

// The picture laid over a chosen button (a method, an amount), found again by its tag. Only a
// button's own subviews are looked at: the button itself may carry the same tag.
class SelectionMark {
public:
    static constexpr int kTag = 11;

    SelectionMark() = delete;

    // Lays the picture over the button's bounds unless a mark is there already.
    static void place(ui::View& button, const std::string& picture);
    static void remove(ui::View& button);
    static bool isPlaced(const ui::View& button);
};
