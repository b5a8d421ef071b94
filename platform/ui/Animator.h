#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/RunLoop.h"

namespace ui {

class View;

// View animations without motion: the changes take their final values at once, each change of
// an animatable property (frame, bounds, center, transform, alpha, background colour, content
// offset) is recorded with the animation's duration, and the completion runs after the duration
// on the main run loop's clock. A later animation of the same property of the same view takes
// the property over; the earlier animation then finishes with `finished` false, at once when it
// has no property left. An animation that changed nothing completes on the next turn of the
// loop. Main thread only; the animator lives for the process.
class Animator {
public:
    using Completion = std::function<void(bool finished)>;

    struct Record {
        const View* view;  // identity only; records of a destroyed view are dropped
        std::string property;
        double duration;
    };

    static Animator& shared();

    void animate(double duration, const std::function<void()>& changes, Completion completion = {});
    // A transition that changes no view property (a presentation): completes, finished, after
    // the duration.
    void completeAfter(double duration, Completion completion);

    // Views call this from their setters when a value really changes.
    void noteChange(const View& view, std::string_view property);
    void forgetView(const View& view);

    // The latest changes, oldest first (the last 256).
    const std::deque<Record>& records() const { return records_; }
    // Duration of the latest recorded animation of the property; empty when none is recorded.
    std::optional<double> lastDuration(const View& view, std::string_view property) const;

    // Drops records and pending completions (test fixtures).
    void reset();

private:
    struct Running {
        std::optional<ns::RunLoop::TimerId> timer;
        Completion completion;
        double duration = 0;
        std::size_t ownedProperties = 0;
        bool interrupted = false;
    };
    using PropertyKey = std::pair<const View*, std::string>;

    void scheduleFinish(std::uint64_t id, double delay);
    void finish(std::uint64_t id);
    void takeOver(const PropertyKey& key, std::uint64_t id);

    std::map<std::uint64_t, Running> running_;
    ns::Lifetime lifetime_;
    std::map<PropertyKey, std::uint64_t> owners_;
    std::vector<std::uint64_t> openBlocks_;
    std::deque<Record> records_;
    std::uint64_t nextId_ = 1;
};

}  // namespace ui
