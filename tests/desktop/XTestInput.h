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
    // The middle button, which pastes the primary selection.
    static void middleClick(int x, int y);
    // The first button's halves, and the pointer moving with it held; a drag is a press, moves
    // and a release.
    static void press(int x, int y);
    static void moveTo(int x, int y);
    static void release(int x, int y);
    // Notches of the wheel, as the X server's wheel buttons send them.
    enum class Wheel { Up = 4, Down = 5, Left = 6, Right = 7 };
    static void turnWheel(int x, int y, Wheel direction, int notches);
    // `keysym` is an X key symbol (XK_a, XK_Return, ...).
    static void pressKey(unsigned long keysym);
    // The key while a modifier key (XK_Control_L, XK_Shift_L) is held down.
    static void pressKey(unsigned long keysym, unsigned long heldModifier);
};

}  // namespace testing_support
