/*
 * Hooks a navigation controller calls before and after showing its new top controller on each push
 * or pop; both do nothing by default, so implementers override only what they need.
 */
#pragma once

#include "platform/ui/Animated.h"

namespace ui {

class NavigationController;
class ViewController;

// Told around each push and pop; both optional.
class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void navigationControllerWillShowViewController(NavigationController&, ViewController&,
                                                            Animated) {}
    virtual void navigationControllerDidShowViewController(NavigationController&, ViewController&,
                                                           Animated) {}
};

}  // namespace ui
