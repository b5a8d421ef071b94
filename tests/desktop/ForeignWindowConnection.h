#pragma once

#include <X11/Xlib.h>

namespace testing_support {

// A connection to the test's X display for requests about other programs' windows. Such a
// window can vanish between two requests (its program quits, or another test's does); while the
// connection is open an X error fails the request instead of ending the process, as Xlib's own
// handler would.
class ForeignWindowConnection {
public:
    ForeignWindowConnection();
    // Waits for the answers to every request made, then restores the handler and closes.
    ~ForeignWindowConnection();
    ForeignWindowConnection(const ForeignWindowConnection&) = delete;
    ForeignWindowConnection& operator=(const ForeignWindowConnection&) = delete;

    // Null when the display cannot be opened.
    Display* display() const { return display_; }

private:
    static int ignore(Display*, XErrorEvent*) { return 0; }

    Display* display_;
    XErrorHandler previous_;
};

}  // namespace testing_support
