// Another program's window, found and shot by the launch tests, can vanish at any request about
// it (its program quits, or another test's does on the same display): the request fails, and the
// test's process goes on.
#include <gtest/gtest.h>

#include <memory>

#include "platform/desktop/MainContext.h"
#include "tests/desktop/ProgramWindow.h"

// Last: Xlib's macros (None, Bool) clash with names in the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using testing_support::ProgramWindow;

// No process has it: only the window below carries it.
constexpr long kProcessId = 0x7ffffff0;

TEST(ProgramWindow, AWindowThatVanishedIsNeitherShotNorClosedNorFoundAgain) {
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(display) << "no X display";
    const Window window = XCreateSimpleWindow(display.get(), DefaultRootWindow(display.get()), 0, 0,
                                              64, 48, 0, 0, 0x336699);
    XChangeProperty(display.get(), window, XInternAtom(display.get(), "_NET_WM_PID", False),
                    XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&kProcessId), 1);
    XMapWindow(display.get(), window);
    XSync(display.get(), False);
    std::optional<ProgramWindow> found;
    ASSERT_TRUE(desktop::MainContext::runUntil(
        [&] { return (found = ProgramWindow::find(kProcessId)).has_value(); }, 10))
        << "the window was not found";
    EXPECT_EQ(found->shot().width(), 64);

    XDestroyWindow(display.get(), window);
    XSync(display.get(), False);
    EXPECT_EQ(found->shot().width(), 0);
    found->close();
    EXPECT_FALSE(ProgramWindow::find(kProcessId).has_value());
}

}  // namespace
