/*
 * Finds the top-level X window a given process shows by walking the root window's direct children,
 * reading each one's _NET_WM_PID and keeping the first viewable match. Each call opens its own
 * ForeignWindowConnection and returns nothing or does nothing when no display opens. A
 * ProgramWindow keeps only the X window id, so shot and close act on whatever that id names at the
 * time of the call.
 */
#include "tests/desktop/ProgramWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "tests/desktop/ForeignWindowConnection.h"

namespace testing_support {

namespace {

// The process id a client put on its window (_NET_WM_PID), or -1.
long processOf(Display* display, Window window) {
    const Atom property = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    long process = -1;
    // One item of format 32 is asked for, and Xlib hands format-32 data back as longs, hence the
    // read as long below.
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success &&
        data && format == 32 && items == 1) {
        process = *reinterpret_cast<long*>(data);
    }
    // Xlib may allocate data even when the checks above fail, so it is freed either way.
    if (data) XFree(data);
    return process;
}

bool isViewable(Display* display, Window window) {
    XWindowAttributes attributes;
    // A failed attributes query, such as for a window already destroyed, counts as not viewable.
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

}  // namespace

std::optional<ProgramWindow> ProgramWindow::find(int processId) {
    const ForeignWindowConnection connection;
    Display* display = connection.display();
    if (!display) return std::nullopt;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::optional<ProgramWindow> found;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        // The first viewable child carrying the id wins, and the walk stops there.
        for (unsigned int n = 0; n < count && !found; ++n) {
            if (processOf(display, children[n]) == processId && isViewable(display, children[n])) {
                found = ProgramWindow(children[n]);
            }
        }
    }
    if (children) XFree(children);
    return found;
}

XWindowShot ProgramWindow::shot() const {
    const ForeignWindowConnection connection;
    if (!connection.display()) return {};
    return XWindowShot::ofWindow(connection.display(), window_);
}

void ProgramWindow::close() const {
    const ForeignWindowConnection connection;
    Display* display = connection.display();
    if (!display) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // The standard WM_PROTOCOLS delete request asks the client to close the window itself rather
    // than destroying it.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask, the event goes to the client that created the window.
    XSendEvent(display, window_, False, NoEventMask, &event);
}

}  // namespace testing_support
