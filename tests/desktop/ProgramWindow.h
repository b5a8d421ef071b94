#pragma once

#include <optional>

#include "tests/desktop/XWindowShot.h"

namespace testing_support {

// The top-level window that another program (the application's own, started by a test) shows on
// the test's X display, found by the program's process id.
class ProgramWindow {
public:
    // Nothing while the program shows no window.
    static std::optional<ProgramWindow> find(int processId);

    XWindowShot shot() const;
    // Asks the program to close the window, as the window manager does when the player closes it.
    void close() const;

private:
    explicit ProgramWindow(unsigned long window) : window_(window) {}

    unsigned long window_;
};

}  // namespace testing_support
