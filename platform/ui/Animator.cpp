/*
 * Tracks animation blocks by id. animate opens a block and runs the changes, so that the views'
 * noteChange calls go to the innermost open block, then schedules the block's finish. owners_ maps
 * each view property to the block that last changed it, and takeOver moves that ownership, marking
 * the earlier block interrupted. finish runs from a main run loop timer, erases the block and its
 * ownerships, and passes the completion whether the block went uninterrupted.
 */
#include "platform/ui/Animator.h"

#include <algorithm>

namespace ui {

namespace {
constexpr std::size_t kKeptRecords = 256;
}

Animator& Animator::shared() {
    // Never destroyed: views held by other statics tell it about their end at exit.
    static auto* animator = new Animator;
    return *animator;
}

void Animator::animate(double duration, const std::function<void()>& changes,
                       Completion completion) {
    const std::uint64_t id = nextId_++;
    running_[id] = Running{std::nullopt, std::move(completion), duration, 0, false};
    // Nested animate calls stack their ids, so a change inside the inner block belongs to the
    // inner one.
    openBlocks_.push_back(id);
    if (changes) changes();
    openBlocks_.pop_back();
    auto found = running_.find(id);
    // The block is gone when the changes called reset.
    if (found == running_.end()) return;
    // A block that took no property finishes after a zero delay, on the next turn of the loop, not
    // after its duration.
    scheduleFinish(id, found->second.ownedProperties == 0 ? 0 : duration);
}

void Animator::completeAfter(double duration, Completion completion) {
    const std::uint64_t id = nextId_++;
    running_[id] = Running{std::nullopt, std::move(completion), duration, 0, false};
    scheduleFinish(id, duration);
}

void Animator::noteChange(const View& view, std::string_view property) {
    // A change outside any animate call is neither owned nor recorded.
    if (openBlocks_.empty()) return;
    const std::uint64_t id = openBlocks_.back();
    takeOver(PropertyKey{&view, std::string(property)}, id);
    records_.push_back(Record{&view, std::string(property), running_[id].duration});
    if (records_.size() > kKeptRecords) records_.pop_front();
}

void Animator::takeOver(const PropertyKey& key, std::uint64_t id) {
    auto owner = owners_.find(key);
    // A block that changes the same property twice counts it once.
    if (owner != owners_.end() && owner->second == id) return;
    if (owner != owners_.end()) {
        auto earlier = running_.find(owner->second);
        if (earlier != running_.end()) {
            earlier->second.interrupted = true;
            // An earlier block left with no property finishes at once. The timer check skips a
            // block still inside its own animate call, which schedules its finish on return, with
            // delay 0 as it then owns nothing.
            if (--earlier->second.ownedProperties == 0 && earlier->second.timer) {
                scheduleFinish(earlier->first, 0);
            }
        }
    }
    owners_[key] = id;
    ++running_[id].ownedProperties;
}

void Animator::scheduleFinish(std::uint64_t id, double delay) {
    auto& running = running_[id];
    auto& loop = ns::RunLoop::main();
    // Cancelling any earlier timer keeps one pending finish per block.
    if (running.timer) loop.cancelTimer(*running.timer);
    running.timer = loop.addTimer(lifetime_.weak(), delay, [this, id] { finish(id); });
}

void Animator::finish(std::uint64_t id) {
    auto found = running_.find(id);
    if (found == running_.end()) return;
    // The entry is moved out and erased before the completion runs, so a completion that starts
    // animations sees maps without it.
    Running running = std::move(found->second);
    running_.erase(found);
    std::erase_if(owners_, [id](const auto& entry) { return entry.second == id; });
    if (running.completion) running.completion(!running.interrupted);
}

void Animator::forgetView(const View& view) {
    std::erase_if(owners_, [&view](const auto& entry) { return entry.first.first == &view; });
    std::erase_if(records_, [&view](const Record& record) { return record.view == &view; });
}

std::optional<double> Animator::lastDuration(const View& view, std::string_view property) const {
    auto found = std::find_if(records_.rbegin(), records_.rend(), [&](const Record& record) {
        return record.view == &view && record.property == property;
    });
    if (found == records_.rend()) return std::nullopt;
    return found->duration;
}

void Animator::reset() {
    for (auto& [id, running] : running_) {
        if (running.timer) ns::RunLoop::main().cancelTimer(*running.timer);
    }
    running_.clear();
    owners_.clear();
    openBlocks_.clear();
    records_.clear();
}

}  // namespace ui
