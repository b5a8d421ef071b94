#pragma once

#include <glib.h>

#include <map>

namespace ns {
class RunLoop;
}

namespace desktop {

// Drives a run loop from GLib's default main context: its queued blocks, its due timers and
// its watched descriptors (the HTTP client's sockets), which GLib polls on its behalf (see
// MainContext for how the turns go). One per run loop; removed from the context when
// destroyed. Main thread only.
class RunLoopSource {
public:
    explicit RunLoopSource(ns::RunLoop& loop);
    ~RunLoopSource();
    RunLoopSource(const RunLoopSource&) = delete;
    RunLoopSource& operator=(const RunLoopSource&) = delete;

private:
    struct Source;
    static gboolean prepare(GSource* source, gint* timeout);
    static gboolean check(GSource* source);
    static gboolean dispatch(GSource* source, GSourceFunc, gpointer);

    // Milliseconds until the loop has work without any descriptor: 0 now, -1 never.
    int millisecondsUntilWork() const;
    void followDescriptors();
    bool anyDescriptorReady() const;

    ns::RunLoop& loop_;
    GSource* source_;
    std::map<int, gpointer> tags_;  // descriptor -> GLib's tag
    std::map<int, GIOCondition> conditions_;
};

}  // namespace desktop
