#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/foundation/Lifetime.h"

namespace ui {

class View;

// The layout pass of the process. A view whose size changes, or that asks for layout, is only
// marked; the pass lays the marked views out on the next turn of the main run loop, each tree
// from its highest marked view down, a parent before its subviews and each view once. A view
// that a layout marks again after it was laid out waits for the next pass, so a pass always
// ends. Painting, hit-testing and tests run the pending pass early. Main thread only; lives for
// the process.
class LayoutPass {
public:
    static LayoutPass& shared();

    // Queues a marked view and makes sure a pass follows on the main run loop.
    void schedule(const std::shared_ptr<View>& view);
    // Lays out what is pending now; the turn's queued pass then finds nothing left.
    void run();
    bool isPending() const { return !pending_.empty(); }
    // The pass running now, numbered from 1; 0 between passes.
    std::uint64_t runningPass() const { return running_; }

    // Forgets what is pending (test fixtures).
    void reset();

private:
    LayoutPass() = default;

    std::vector<std::weak_ptr<View>> pending_;
    bool queued_ = false;
    std::uint64_t running_ = 0;
    std::uint64_t lastPass_ = 0;
    ns::Lifetime lifetime_;
};

}  // namespace ui
