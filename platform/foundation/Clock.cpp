/*
 * Reads the steady and calendar clocks, and lets a manual clock drive a run loop's timers step by
 * step.
 */
#include "platform/foundation/Clock.h"

#include <chrono>

#include "platform/foundation/RunLoop.h"

namespace ns {

double SystemClock::now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double SystemClock::secondsSince1970() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void ManualClock::advance(double seconds) {
    const double target = now_ + seconds;
    if (loop_) {
        // Each pass moves the clock to the earliest due time before running, so a timer that a
        // firing one schedules within the span also fires. A due time already past leaves now_
        // alone, so time never goes backward.
        while (auto due = loop_->nextTimerDue()) {
            if (*due > target) break;
            if (*due > now_) now_ = *due;
            loop_->runOnce(0);
        }
    }
    now_ = target;
    if (loop_) loop_->runOnce(0);
}

}  // namespace ns
