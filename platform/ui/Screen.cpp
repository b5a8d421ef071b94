/*
 * Holds the process-wide main screen, built as, and resettable to, a 320 x 480 phone.
 */
#include "platform/ui/Screen.h"

namespace ui {

Screen& Screen::main() {
    static Screen screen;
    return screen;
}

void Screen::reset() {
    bounds_ = Rect(0, 0, 320, 480);
    scale_ = 1;
    applicationFrame_ = Rect(0, 20, 320, 460);
}

}  // namespace ui
