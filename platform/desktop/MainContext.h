#pragma once

#include <functional>

namespace desktop {

// How the desktop backend takes turns on the one main thread.
//
// GLib's default main context is the only loop that blocks. Everything else is a source in it:
// GTK's input and drawing, WebKit's messages from its web process, GStreamer's bus, and the
// main ns::RunLoop (RunLoopSource), which GLib polls and dispatches like any other source.
//
// Nothing from GTK or WebKit enters the UI model inside their own signal handlers. A handler
// answers what the toolkit needs answered at once (a navigation to a scheme the engine cannot
// load is ignored on the spot) and queues the model's part on the run loop with an owner
// (dispatchAsync); the run loop's source runs it on its next turn, in arrival order. So taps,
// drags, wheel turns, keys, page commands and load events reach the model one at a time, in the
// order they came, and never inside another one. Nothing waits for an answer: scripts go to the page one-way,
// snapshots come back to a completion on a later turn.
//
// After each run-loop turn the change observer (the stage) is told; it syncs once, at an idle
// priority just before GTK lays out and draws, and touches GTK only for what really changed
// since it last did. Main thread only.
class MainContext {
public:
    // Iterates the context until the condition holds or boundSeconds of real time pass; says
    // which. For the top level only: tests and benchmarks.
    static bool runUntil(const std::function<bool()>& condition, double boundSeconds);

    // Told after each run-loop turn, when the model may have changed (the window's stage syncs
    // then). One observer; an empty function removes it.
    static void setChangeObserver(std::function<void()> observer);
    static void noteModelChange();
};

}  // namespace desktop
