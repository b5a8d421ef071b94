#pragma once

struct _XDisplay;  // Xlib's Display

namespace testing_support {

// A connection to the test's X display, held while the test launches programs on it: an X
// server whose last client leaves resets itself and refuses connections meanwhile, and a launch
// could meet that moment. Opening is retried for a while, as the server may be resetting then.
class HeldDisplay {
public:
    explicit HeldDisplay(double boundSeconds = 10);
    ~HeldDisplay();
    HeldDisplay(const HeldDisplay&) = delete;
    HeldDisplay& operator=(const HeldDisplay&) = delete;

    bool isOpen() const { return display_ != nullptr; }

private:
    _XDisplay* display_ = nullptr;
};

}  // namespace testing_support
