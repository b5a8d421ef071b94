#pragma once

#include <functional>

namespace desktop {

// GLib's default main context as the desktop backend runs it. Engine calls that must look
// synchronous to their caller (a script's result, a snapshot) wait inside it; while such a wait
// lasts, the UI model is not entered again: the run loop is held back (see RunLoopSource) and
// the engine's and the player's events are queued on the main run loop, to run after the wait
// in the order they came. Main thread only.
class MainContext {
public:
    // Iterates the context until the condition holds or boundSeconds of real time pass; says
    // which. For the top level: tests and the application's own waits.
    static bool runUntil(const std::function<bool()>& condition, double boundSeconds);

    // The same inside an engine call; nested waits are allowed.
    static bool waitFor(const std::function<bool()>& condition, double boundSeconds);
    static bool isWaiting() { return waitDepth_ > 0; }

    // An event for the UI model: handled now, or queued when a wait is in progress or earlier
    // events are still queued.
    static void deliver(std::function<void()> event);

    // Told after each delivered event and run-loop turn, when the model may have changed (the
    // window's stage redraws then). One observer; an empty function removes it.
    static void setChangeObserver(std::function<void()> observer);
    static void noteModelChange();

private:
    static inline int waitDepth_ = 0;
    static inline int queuedEvents_ = 0;
};

}  // namespace desktop
