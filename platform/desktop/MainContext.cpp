/*
 * Runs GLib's default main context until a condition holds or a real-time bound passes, and keeps
 * a single process-wide observer of model changes. The condition is checked before each blocking
 * iteration. A timer keeps each wait within the deadline and within one second.
 */
#include "platform/desktop/MainContext.h"

#include <glib.h>

#include <algorithm>
#include <cmath>

#include "platform/foundation/Clock.h"

namespace desktop {

namespace {

// There is one observer at a time; setting a new one replaces the last.
std::function<void()>& changeObserver() {
    static std::function<void()> observer;
    return observer;
}

// Only wakes the blocked iteration, and removing itself keeps it from firing again.
gboolean wakeUp(gpointer) { return G_SOURCE_REMOVE; }

}  // namespace

bool MainContext::runUntil(const std::function<bool()>& condition, double boundSeconds) {
    ns::SystemClock realTime;
    const double deadline = realTime.now() + boundSeconds;
    while (!condition()) {
        const double left = deadline - realTime.now();
        if (left <= 0) return false;
        // Bounds the blocking iteration; removed unfired when something else woke the context.
        const auto milliseconds = static_cast<guint>(std::ceil(std::min(left, 1.0) * 1000));
        GSource* timer = g_timeout_source_new(milliseconds);
        g_source_set_callback(timer, wakeUp, nullptr, nullptr);
        g_source_attach(timer, nullptr);
        g_main_context_iteration(nullptr, TRUE);
        // Destroyed even when it has already fired, since destroying a source that has been
        // removed is allowed.
        g_source_destroy(timer);
        g_source_unref(timer);
    }
    return true;
}

void MainContext::setChangeObserver(std::function<void()> observer) { changeObserver() = std::move(observer); }

void MainContext::noteModelChange() {
    if (auto& observer = changeObserver()) observer();
}

}  // namespace desktop
