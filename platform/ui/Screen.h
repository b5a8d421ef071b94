#pragma once

#include "platform/ui/Geometry.h"

namespace ui {

// The main screen: its bounds in points (portrait, as the phone reports them), its scale, and
// the application frame (the bounds less the status bar). Set by the backend or a test.
class Screen {
public:
    static Screen& main();

    const Rect& bounds() const { return bounds_; }
    void setBounds(const Rect& bounds) { bounds_ = bounds; }
    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale; }
    const Rect& applicationFrame() const { return applicationFrame_; }
    void setApplicationFrame(const Rect& frame) { applicationFrame_ = frame; }

    // A 3.5-inch phone: 320 x 480 at scale 1, application frame below a 20-point status bar.
    void reset();

private:
    Screen() { reset(); }

    Rect bounds_;
    double scale_ = 1;
    Rect applicationFrame_;
};

}  // namespace ui
