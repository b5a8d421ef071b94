#pragma once

namespace ns {

class RunLoop;

// Time as the run loop sees it. `now` is monotonic seconds for timers; `secondsSince1970` is
// the calendar time (UTC) for dates shown or sent.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
    virtual double secondsSince1970() const = 0;
};

class SystemClock : public Clock {
public:
    double now() const override;
    double secondsSince1970() const override;
};

// A clock that moves only when a test says so. Attached to a run loop, `advance` fires the
// loop's timers that fall due, in time order, each with the clock set to its due time.
class ManualClock : public Clock {
public:
    explicit ManualClock(double secondsSince1970 = 1700000000.0) : epoch_(secondsSince1970) {}

    double now() const override { return now_; }
    double secondsSince1970() const override { return epoch_ + now_; }
    void advance(double seconds);

private:
    friend class RunLoop;
    double now_ = 0;
    double epoch_;
    RunLoop* loop_ = nullptr;
};

}  // namespace ns
