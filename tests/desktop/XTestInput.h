#pragma once

namespace testing_support {

// The X server's own mouse and keyboard, through its test extension, so the events take the
// way a player's would (input shapes, the page's engine). The desktop tests share one display:
// each action grabs the server, raises the application's window, gives it the keyboard and
// moves the one pointer over it, so the events reach this process's window whatever other
// windows are open. Positions are
// pixels of the application's shown window.
class XTestInput {
public:
    static void click(int x, int y);
    // `keysym` is an X key symbol (XK_a, XK_Return, ...).
    static void pressKey(unsigned long keysym);
};

}  // namespace testing_support
