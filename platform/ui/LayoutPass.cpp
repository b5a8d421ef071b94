#include "platform/ui/LayoutPass.h"

#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"

namespace ui {

LayoutPass& LayoutPass::shared() {
    // Never destroyed: views held by other statics may still mark themselves at exit.
    static auto* pass = new LayoutPass;
    return *pass;
}

void LayoutPass::schedule(const std::shared_ptr<View>& view) {
    pending_.push_back(view);
    if (queued_) return;
    queued_ = true;
    ns::RunLoop::main().dispatchAsync(lifetime_.weak(), [this] {
        queued_ = false;
        run();
    });
}

void LayoutPass::run() {
    // Views this pass marks again after laying them out go to the next pass.
    if (running_ != 0) return;  // a layout asked for the pass that runs it
    auto marked = std::exchange(pending_, {});
    running_ = ++lastPass_;
    for (const auto& weak : marked) {
        auto view = weak.lock();
        if (view && view->needsLayout()) view->layoutIfNeeded();
    }
    running_ = 0;
}

void LayoutPass::reset() {
    pending_.clear();
}

}  // namespace ui
