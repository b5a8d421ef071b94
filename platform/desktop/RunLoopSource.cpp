/*
 * Wraps an ns::RunLoop as a custom GLib source on the default main context. prepare brings GLib's
 * descriptor watches in line with the loop's watched descriptors and turns the time to the next
 * queued block or timer into a poll timeout. check reports ready when work is due or any watched
 * descriptor got a condition back. dispatch runs one non-blocking turn of the loop and then notes
 * a model change. Source embeds the GSource first, so a GSource pointer can be cast back to reach
 * its owner.
 */
#include "platform/desktop/RunLoopSource.h"

#include <cmath>
#include <limits>

#include "platform/desktop/MainContext.h"
#include "platform/foundation/RunLoop.h"

namespace desktop {

struct RunLoopSource::Source {
    GSource base;
    RunLoopSource* owner;
};

namespace {

GSourceFuncs& functions() {
    // One table is shared by every instance; each constructor fills in the same three callbacks,
    // and GLib keeps its address.
    static GSourceFuncs funcs = {};
    return funcs;
}

GIOCondition conditionFor(unsigned events) {
    // Error and hang-up are always watched, so a failed or closed socket still wakes the loop.
    unsigned condition = G_IO_ERR | G_IO_HUP;
    if (events & ns::RunLoop::kReadable) condition |= G_IO_IN;
    if (events & ns::RunLoop::kWritable) condition |= G_IO_OUT;
    return static_cast<GIOCondition>(condition);
}

}  // namespace

RunLoopSource::RunLoopSource(ns::RunLoop& loop) : loop_(loop) {
    auto& funcs = functions();
    funcs.prepare = &RunLoopSource::prepare;
    funcs.check = &RunLoopSource::check;
    funcs.dispatch = &RunLoopSource::dispatch;
    source_ = g_source_new(&funcs, sizeof(Source));
    // Set right after creation; all three callbacks reach the owner through this field.
    reinterpret_cast<Source*>(source_)->owner = this;
    g_source_set_name(source_, "ns::RunLoop");
    // A null context means the default main context.
    g_source_attach(source_, nullptr);
}

RunLoopSource::~RunLoopSource() {
    // Destroy detaches the source from the context, and unref drops the reference taken by
    // g_source_new.
    g_source_destroy(source_);
    g_source_unref(source_);
}

gboolean RunLoopSource::prepare(GSource* source, gint* timeout) {
    auto& self = *reinterpret_cast<Source*>(source)->owner;
    self.followDescriptors();
    *timeout = self.millisecondsUntilWork();
    // Ready now only when the timeout is 0; -1 lets GLib poll with no time limit.
    return *timeout == 0;
}

gboolean RunLoopSource::check(GSource* source) {
    auto& self = *reinterpret_cast<Source*>(source)->owner;
    return self.millisecondsUntilWork() == 0 || self.anyDescriptorReady();
}

gboolean RunLoopSource::dispatch(GSource* source, GSourceFunc, gpointer) {
    auto& self = *reinterpret_cast<Source*>(source)->owner;
    self.loop_.runOnce(0);
    MainContext::noteModelChange();
    return G_SOURCE_CONTINUE;
}

int RunLoopSource::millisecondsUntilWork() const {
    if (loop_.hasQueuedBlocks()) return 0;
    const auto due = loop_.nextTimerDue();
    // A manual clock moves only when a test advances it, which fires its timers itself.
    if (!due || dynamic_cast<const ns::ManualClock*>(&loop_.clock())) return -1;
    const double wait = *due - loop_.now();
    if (wait <= 0) return 0;
    // Rounded up so the poll never wakes just before the timer is due: 2.0001 s gives 2001 ms. A
    // wait beyond int's range becomes an unlimited wait.
    const double milliseconds = std::ceil(wait * 1000);
    return milliseconds >= std::numeric_limits<int>::max() ? -1 : static_cast<int>(milliseconds);
}

void RunLoopSource::followDescriptors() {
    std::map<int, GIOCondition> wanted;
    for (const auto& watched : loop_.watchedDescriptors()) {
        // Several watches on one descriptor merge into one condition. For example, a reader and a
        // writer give IN, OUT, ERR and HUP together.
        wanted[watched.fd] = static_cast<GIOCondition>(wanted[watched.fd] | conditionFor(watched.events));
    }
    // Drops GLib's watch for descriptors the loop no longer watches, keeping tags_ and conditions_
    // in step.
    for (auto it = tags_.begin(); it != tags_.end();) {
        if (wanted.contains(it->first)) {
            ++it;
            continue;
        }
        g_source_remove_unix_fd(source_, it->second);
        conditions_.erase(it->first);
        it = tags_.erase(it);
    }
    for (const auto& [fd, condition] : wanted) {
        if (auto tag = tags_.find(fd); tag == tags_.end()) {
            tags_[fd] = g_source_add_unix_fd(source_, fd, condition);
        } else if (conditions_[fd] != condition) {
            g_source_modify_unix_fd(source_, tag->second, condition);
        }
        conditions_[fd] = condition;
    }
}

bool RunLoopSource::anyDescriptorReady() const {
    for (const auto& [fd, tag] : tags_) {
        // A non-zero result means the last poll returned some condition on that descriptor.
        if (g_source_query_unix_fd(source_, tag) != 0) return true;
    }
    return false;
}

}  // namespace desktop
