/*
 * Sends fake pointer and keyboard events through the X server's test extension to the mapped
 * application window. Every public action goes through actOverWindow, which finds the window,
 * turns window pixels into screen coordinates through the window's origin, and then, under a
 * server grab, raises and focuses the window, moves the pointer and runs the action's own fake
 * events. The grab is released only after the action, and the closing flush sends everything
 * queued. Key presses pass the fixed point (1, 1) only because actOverWindow needs a position.
 */
#include "tests/desktop/XTestInput.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>

#include "tests/desktop/ShownWindow.h"

// X11's headers define words such as None and Bool as macros, so they come last.
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

namespace testing_support {

namespace {

// Raises the window, gives it the keyboard and puts the pointer at (x, y) in it, then acts, with
// no other client served in between.
void actOverWindow(int x, int y, const std::function<void(Display*)>& act) {
    GtkWidget* shown = shownApplicationWindow();
    GdkWindow* window = shown ? gtk_widget_get_window(shown) : nullptr;
    // ASSERT_NE in a void function returns on failure, so nothing is sent to X when no window is
    // shown, and the calling test records the failure.
    ASSERT_NE(window, nullptr) << "no application window is shown";
    Display* display = GDK_WINDOW_XDISPLAY(window);
    int originX = 0;
    int originY = 0;
    // Window pixels become screen pixels: with the window's origin at (100, 50), a click at (10,
    // 20) puts the pointer at (110, 70).
    gdk_window_get_origin(window, &originX, &originY);
    // The grab is held until after act runs, so the raise, focus, motion and action reach the
    // server with no other client's requests between them.
    XGrabServer(display);
    XRaiseWindow(display, GDK_WINDOW_XID(window));
    XSetInputFocus(display, GDK_WINDOW_XID(window), RevertToPointerRoot, CurrentTime);
    // Screen -1 means the screen the pointer is already on.
    XTestFakeMotionEvent(display, -1, originX + x, originY + y, CurrentTime);
    act(display);
    XUngrabServer(display);
    // Without the flush the requests could wait in Xlib's buffer until some later call flushes it.
    XFlush(display);
}

// A down then an up of the key, under whatever keycode the server's current mapping gives the
// keysym.
void tapKey(Display* display, unsigned long keysym) {
    const KeyCode code = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
}

// A whole click, down then up, of the given X button number: 1 from click, 2 from middleClick.
void clickButton(int x, int y, unsigned int button) {
    actOverWindow(x, y, [button](Display* display) {
        XTestFakeButtonEvent(display, button, True, CurrentTime);
        XTestFakeButtonEvent(display, button, False, CurrentTime);
    });
}

}  // namespace

void XTestInput::click(int x, int y) {
    clickButton(x, y, 1);
}

void XTestInput::middleClick(int x, int y) {
    clickButton(x, y, 2);
}

void XTestInput::press(int x, int y) {
    // Only the down half: the button stays held on the server until a release, across any moveTo
    // calls in between.
    actOverWindow(x, y, [](Display* display) { XTestFakeButtonEvent(display, 1, True, CurrentTime); });
}

void XTestInput::moveTo(int x, int y) {
    // An empty action, so only the raise, focus and pointer motion of actOverWindow take place.
    actOverWindow(x, y, [](Display*) {});
}

void XTestInput::release(int x, int y) {
    actOverWindow(x, y, [](Display* display) { XTestFakeButtonEvent(display, 1, False, CurrentTime); });
}

void XTestInput::turnWheel(int x, int y, Wheel direction, int notches) {
    actOverWindow(x, y, [direction, notches](Display* display) {
        // The enum's values are X button numbers, so Down sends button 5; three notches are three
        // down-up pairs, and zero or fewer notches send nothing.
        const auto button = static_cast<unsigned int>(direction);
        for (int notch = 0; notch < notches; ++notch) {
            XTestFakeButtonEvent(display, button, True, CurrentTime);
            XTestFakeButtonEvent(display, button, False, CurrentTime);
        }
    });
}

void XTestInput::pressKey(unsigned long keysym) {
    actOverWindow(1, 1, [keysym](Display* display) { tapKey(display, keysym); });
}

void XTestInput::pressKey(unsigned long keysym, unsigned long heldModifier) {
    actOverWindow(1, 1, [keysym, heldModifier](Display* display) {
        // Modifier down, the key down and up, then modifier up, all inside one grab so that no
        // other client's events come between them.
        const KeyCode modifier = XKeysymToKeycode(display, heldModifier);
        XTestFakeKeyEvent(display, modifier, True, CurrentTime);
        tapKey(display, keysym);
        XTestFakeKeyEvent(display, modifier, False, CurrentTime);
    });
}

}  // namespace testing_support
