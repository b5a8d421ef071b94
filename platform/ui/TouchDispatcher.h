#pragma once

#include <memory>

#include "platform/ui/Geometry.h"

namespace ui {

class View;

// Delivers the player's taps to a view tree.
class TouchDispatcher {
public:
    // A tap at a point of the root's coordinates, after the tree's pending layout. The view it
    // lands on (see View::hitTest) answers, or empty when none. An enabled control there
    // responds itself (a button sends touch-up-inside, a field takes the keyboard); otherwise
    // the nearest enabled tap recogniser on that view or above it recognises the tap;
    // otherwise the view receives touchesBegan. While an alert is shown, taps reach nothing.
    static std::shared_ptr<View> deliverTap(View& root, Point point);
};

}  // namespace ui
