#pragma once

#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/NavigationControllerDelegate.h"

namespace testing_support {

// A stack's delegate that writes down the frame each view had when its screen was about to be
// shown, before the stack sized it: what the screen that pushed it gave it.
class FramesAtPush : public ui::NavigationControllerDelegate {
public:
    void navigationControllerWillShowViewController(ui::NavigationController& stack,
                                                    ui::ViewController& shown,
                                                    ui::Animated animated) override;

    std::vector<ui::Rect> frames;
};

}  // namespace testing_support
