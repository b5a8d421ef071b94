/*
 * Opens an Xlib connection and installs an error handler that ignores errors, putting the previous
 * handler back on destruction.
 */
#include "tests/desktop/ForeignWindowConnection.h"

namespace testing_support {

ForeignWindowConnection::ForeignWindowConnection()
    : display_(XOpenDisplay(nullptr)),
      previous_(XSetErrorHandler(&ForeignWindowConnection::ignore)) {}

ForeignWindowConnection::~ForeignWindowConnection() {
    if (display_) {
        // Errors from pending requests then arrive while ignore is still installed.
        XSync(display_, False);
        XCloseDisplay(display_);
    }
    XSetErrorHandler(previous_);
}

}  // namespace testing_support
