/*
 * Drives each turn in a fixed order: queued blocks, then due timers, then one poll on the watched
 * descriptors, whose timeout is zero while blocks wait. Timers sit in a map ordered by due time
 * and then id, with a second map from id to due time so that cancelling by id finds the entry.
 * Timers and watches draw their ids from one counter. ScopedTimer keeps at most one pending timer
 * on a loop.
 */
#include "platform/foundation/RunLoop.h"

#include <poll.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ns {

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

RunLoop::RunLoop() : clock_(std::make_shared<SystemClock>()) {}

RunLoop::~RunLoop() {
    // A manual clock points back at its loop, so the loop detaches it before going away. A clock
    // attached to another loop is left alone.
    if (auto* manual = dynamic_cast<ManualClock*>(clock_.get()); manual && manual->loop_ == this) {
        manual->loop_ = nullptr;
    }
}

void RunLoop::setClock(std::shared_ptr<Clock> clock) {
    if (auto* old = dynamic_cast<ManualClock*>(clock_.get()); old && old->loop_ == this) {
        old->loop_ = nullptr;
    }
    clock_ = std::move(clock);
    if (auto* manual = dynamic_cast<ManualClock*>(clock_.get())) manual->loop_ = this;
}

void RunLoop::Owned::runIfOwned() const {
    // The locked owner is held until work returns.
    if (const auto alive = owner.lock()) work();
}

void RunLoop::dispatchAsync(Owner owner, std::function<void()> block) {
    queue_.push_back({std::move(owner), std::move(block)});
}

RunLoop::TimerId RunLoop::addTimer(Owner owner, double delaySeconds, std::function<void()> fire) {
    const TimerId id = nextId_++;
    // A negative delay is clamped to zero, so such a timer is due at once.
    const double due = now() + std::max(0.0, delaySeconds);
    timers_.emplace(TimerKey{due, id}, Owned{std::move(owner), std::move(fire)});
    timerDue_.emplace(id, due);
    return id;
}

void RunLoop::cancelTimer(TimerId id) {
    auto found = timerDue_.find(id);
    if (found == timerDue_.end()) return;
    timers_.erase(TimerKey{found->second, id});
    timerDue_.erase(found);
}

std::optional<double> RunLoop::nextTimerDue() const {
    if (timers_.empty()) return std::nullopt;
    return timers_.begin()->first.first;
}

RunLoop::WatchId RunLoop::watchFd(int fd, unsigned events,
                                  std::function<void(unsigned ready)> onReady) {
    const WatchId id = nextId_++;
    watches_.emplace(id, Watch{fd, events, std::move(onReady)});
    return id;
}

void RunLoop::changeWatch(WatchId id, unsigned events) {
    if (auto found = watches_.find(id); found != watches_.end()) found->second.events = events;
}

void RunLoop::unwatchFd(WatchId id) { watches_.erase(id); }

std::vector<RunLoop::WatchedDescriptor> RunLoop::watchedDescriptors() const {
    std::vector<WatchedDescriptor> descriptors;
    for (const auto& [id, watch] : watches_) descriptors.push_back({watch.fd, watch.events});
    return descriptors;
}

void RunLoop::runOnce(double maxWaitSeconds) {
    runQueuedBlocks();
    fireDueTimers();
    pollDescriptors(waitFor(maxWaitSeconds));
}

bool RunLoop::runUntil(const std::function<bool()>& condition, double boundSeconds) {
    SystemClock realTime;
    // Real time, not the injected clock, bounds the wait, so a manual clock that never advances
    // cannot hold this forever.
    const double deadline = realTime.now() + boundSeconds;
    while (!condition()) {
        const double left = deadline - realTime.now();
        if (left <= 0) return false;
        runOnce(std::min(left, 0.05));
    }
    return true;
}

void RunLoop::runQueuedBlocks() {
    // Blocks queued while these run wait for the next turn, as on the main queue.
    std::deque<Owned> batch;
    batch.swap(queue_);
    for (const auto& block : batch) block.runIfOwned();
}

void RunLoop::fireDueTimers() {
    // Timers added while firing wait for the next turn, so a zero-delay timer cannot spin.
    const TimerId lastExisting = nextId_;
    while (!timers_.empty()) {
        // The map is ordered by due time, so the first earlier-added entry is the earliest one. If
        // it is not due yet, none of them is.
        auto first = std::find_if(timers_.begin(), timers_.end(),
                                  [&](const auto& entry) { return entry.first.second < lastExisting; });
        if (first == timers_.end() || first->first.first > now()) return;
        auto fire = std::move(first->second);
        timerDue_.erase(first->first.second);
        // The entry is erased before it runs, so the callback may cancel or add timers without
        // touching it.
        timers_.erase(first);
        fire.runIfOwned();
    }
}

double RunLoop::waitFor(double maxWaitSeconds) const {
    if (!queue_.empty()) return 0;
    double wait = maxWaitSeconds;
    // A manual clock moves only when advanced, so waiting in real time would not bring its timers
    // due. Only the caller's bound applies.
    if (auto due = nextTimerDue(); due && !dynamic_cast<const ManualClock*>(clock_.get())) {
        wait = std::min(wait, std::max(0.0, *due - now()));
    }
    return std::max(0.0, wait);
}

void RunLoop::pollDescriptors(double waitSeconds) {
    if (watches_.empty()) return;
    std::vector<pollfd> fds;
    std::vector<WatchId> ids;
    for (const auto& [id, watch] : watches_) {
        short events = 0;
        if (watch.events & kReadable) events |= POLLIN;
        if (watch.events & kWritable) events |= POLLOUT;
        fds.push_back({watch.fd, events, 0});
        ids.push_back(id);
    }
    // Rounded up, so 0.0004 s becomes 1 ms rather than a zero-timeout poll.
    const int timeoutMs = static_cast<int>(std::ceil(waitSeconds * 1000));
    if (poll(fds.data(), fds.size(), timeoutMs) <= 0) return;
    for (std::size_t i = 0; i < fds.size(); ++i) {
        if (fds[i].revents == 0) continue;
        auto found = watches_.find(ids[i]);  // an earlier callback may have removed it
        if (found == watches_.end()) continue;
        unsigned ready = 0;
        if (fds[i].revents & POLLIN) ready |= kReadable;
        if (fds[i].revents & POLLOUT) ready |= kWritable;
        if (fds[i].revents & (POLLERR | POLLHUP | POLLNVAL)) ready |= kError;
        // Copied before the call, because the callback may unwatch its own descriptor and erase
        // the function it is running from.
        auto onReady = found->second.onReady;
        onReady(ready);
    }
}

void ScopedTimer::schedule(double delaySeconds, std::function<void()> fire) {
    cancel();
    id_ = loop_->addTimer(lifetime_.weak(), delaySeconds, [this, fire = std::move(fire)] {
        // Cleared before fire runs, so fire may schedule again without its new id being wiped
        // afterwards.
        id_.reset();
        fire();
    });
}

void ScopedTimer::cancel() {
    if (id_) loop_->cancelTimer(*id_);
    id_.reset();
}

}  // namespace ns
