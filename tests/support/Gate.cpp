/*
 * A one-way latch: once opened it stays open, and every present and later wait returns.
 */
#include "tests/support/Gate.h"

namespace testing_support {

void Gate::wait() {
    std::unique_lock lock(mutex_);
    opened_.wait(lock, [this] { return open_; });
}

void Gate::open() {
    {
        std::lock_guard lock(mutex_);
        open_ = true;
    }
    opened_.notify_all();
}

}  // namespace testing_support
