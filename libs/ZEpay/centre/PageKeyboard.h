#pragma once

#include <optional>

// Where the payment centre page scrolls under the keyboard: while a keyboard is up the
// scrolling page grows by the keyboard's height and scrolls the card field being edited into
// view; when the keyboard goes, it shrinks back into range. The page applies the offsets.
class PageKeyboard {
public:
    // What the scroll depends on, read from the page.
    struct Geometry {
        bool isPad = false;
        bool portrait = false;
        int fieldTag = 0;
        double contentHeight = 0;  // with the keyboard's height added
        double frameHeight = 0;
        int broadHeight = 0;
    };
    // The offset that shows the edited field; nothing when the content fits the frame. Kept
    // between 0 and the largest offset the content allows.
    static std::optional<double> offsetWithKeyboard(const Geometry& geometry);
    static double offsetWithoutKeyboard(int broadHeight, double frameHeight);

    PageKeyboard() = delete;
};
