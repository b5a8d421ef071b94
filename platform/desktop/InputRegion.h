#pragma once

#include "platform/desktop/CairoHandles.h"
#include "platform/desktop/DisplayMapping.h"

namespace ui {
class View;
}

namespace desktop {

// Which parts of the desktop window a click should reach the native views in: everywhere but
// where the UI model's hit-testing would land in a web view. A web view takes the taps on
// its box (cut to its ancestors, as hit-testing cuts), less wherever a visible, interactive
// view above it lies; the pages themselves take those clicks in their own engine.
class InputRegion {
public:
    // In window pixels: display points times the scale.
    static Region nativeArea(const ui::View& root, const DisplayMapping& mapping, int scale);
};

}  // namespace desktop
