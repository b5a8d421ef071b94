/*
 * Records the frame of each shown view controller's view at the moment the stack announces it, in
 * call order.
 */
#include "tests/support/FramesAtPush.h"

#include "platform/ui/ViewController.h"

namespace testing_support {

void FramesAtPush::navigationControllerWillShowViewController(ui::NavigationController&,
                                                              ui::ViewController& shown,
                                                              ui::Animated) {
    frames.push_back(shown.view()->frame());
}

}  // namespace testing_support
