#pragma once

#include "platform/ui/InterfaceOrientation.h"

namespace ui {
class Window;
}

namespace desktop {

// What the phone's system does for an application held in landscape: the window stays on the
// portrait screen and its root controller's view is turned a quarter towards the status bar,
// with its width and height swapped. Only while the root controller autorotates and supports
// the status bar's orientation; a view already turned so is left alone. Views presented over
// the root (the window's other subviews) are turned with it, so they lie where it lies.
class Autorotation {
public:
    static void apply(ui::Window& window);
    // The quarter turns (radians) by which the portrait screen shows the orientation upright.
    static double turnFor(ui::InterfaceOrientation orientation);
};

}  // namespace desktop
