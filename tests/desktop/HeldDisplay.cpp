/*
 * Retries XOpenDisplay while running the main context, until it succeeds or the bound passes, and
 * closes any opened display on destruction.
 */
#include "tests/desktop/HeldDisplay.h"

#include <X11/Xlib.h>

#include "platform/desktop/MainContext.h"

namespace testing_support {

HeldDisplay::HeldDisplay(double boundSeconds) {
    desktop::MainContext::runUntil([&] { return (display_ = XOpenDisplay(nullptr)) != nullptr; },
                                   boundSeconds);
}

HeldDisplay::~HeldDisplay() {
    if (display_) XCloseDisplay(display_);
}

}  // namespace testing_support
