#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Lifetime.h"

namespace ns {

// The one run loop of the process, on the main thread: the main queue (deferred blocks, run in
// the order queued), one-shot timers on an injected clock, and watched file descriptors (the
// HTTP client's sockets). Nothing sleeps; waiting happens only in poll() inside runOnce.
//
// Every block and timer belongs to an owner and is dropped unseen once the owner is gone; while
// it runs, the loop holds the owner, so the block may use a plain `this` of the owner's.
class RunLoop {
public:
    using Owner = std::weak_ptr<const void>;
    using TimerId = std::uint64_t;
    using WatchId = std::uint64_t;
    enum FdEvent : unsigned { kReadable = 1, kWritable = 2, kError = 4 };

    static RunLoop& main();

    RunLoop();
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // Replaces the clock; a ManualClock is attached so its `advance` fires this loop's timers.
    void setClock(std::shared_ptr<Clock> clock);
    const Clock& clock() const { return *clock_; }
    double now() const { return clock_->now(); }

    void dispatchAsync(Owner owner, std::function<void()> block);

    TimerId addTimer(Owner owner, double delaySeconds, std::function<void()> fire);
    void cancelTimer(TimerId id);
    std::optional<double> nextTimerDue() const;

    WatchId watchFd(int fd, unsigned events, std::function<void(unsigned ready)> onReady);
    void changeWatch(WatchId id, unsigned events);
    void unwatchFd(WatchId id);

    // What a host loop (GLib's on the desktop) needs to drive this one: the descriptors it polls
    // on this loop's behalf, and whether blocks wait, before it calls runOnce(0).
    struct WatchedDescriptor {
        int fd;
        unsigned events;
    };
    std::vector<WatchedDescriptor> watchedDescriptors() const;
    bool hasQueuedBlocks() const { return !queue_.empty(); }

    // Runs the blocks queued so far and the timers due now, then waits at most maxWaitSeconds
    // of real time for watched descriptors (not at all while blocks are queued).
    void runOnce(double maxWaitSeconds);

    // Runs until condition() holds or boundSeconds of real time have passed; says which.
    bool runUntil(const std::function<bool()>& condition, double boundSeconds);

private:
    struct Watch {
        int fd;
        unsigned events;
        std::function<void(unsigned)> onReady;
    };
    using TimerKey = std::pair<double, TimerId>;
    struct Owned {
        Owner owner;
        std::function<void()> work;
        void runIfOwned() const;
    };

    void runQueuedBlocks();
    void fireDueTimers();
    void pollDescriptors(double waitSeconds);
    double waitFor(double maxWaitSeconds) const;

    std::shared_ptr<Clock> clock_;
    std::deque<Owned> queue_;
    std::map<TimerKey, Owned> timers_;
    std::unordered_map<TimerId, double> timerDue_;
    std::map<WatchId, Watch> watches_;
    std::uint64_t nextId_ = 1;
};

// One timer held as a member: cancelled when destroyed or rescheduled.
class ScopedTimer {
public:
    explicit ScopedTimer(RunLoop& loop = RunLoop::main()) : loop_(&loop) {}
    ~ScopedTimer() { cancel(); }
    ScopedTimer(const ScopedTimer&) = delete;
    ScopedTimer& operator=(const ScopedTimer&) = delete;

    void schedule(double delaySeconds, std::function<void()> fire);
    void cancel();
    bool isScheduled() const { return id_.has_value(); }

private:
    RunLoop* loop_;
    Lifetime lifetime_;
    std::optional<RunLoop::TimerId> id_;
};

}  // namespace ns
