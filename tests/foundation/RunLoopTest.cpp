/*
 * Exercises ns::RunLoop: main-queue blocks, timers, descriptor watches, and the rule that work
 * tied to an owner runs only while that owner lives. The fixture gives the loop a ns::ManualClock,
 * so time moves only when a test calls advance, and advance itself fires the timers that fall due.
 * Most work is queued against the shared owner int. Callbacks append labels to fired, and the
 * tests compare their order. The last two tests build their own loop on the default clock and use
 * a pipe and real time.
 */
#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

class RunLoopTest : public ::testing::Test {
protected:
    // The clock is installed in the constructor body, before any test adds a timer, and the test
    // keeps a reference to the same clock so it can advance time.
    RunLoopTest() : clock(std::make_shared<ns::ManualClock>()) { loop.setClock(clock); }
    ns::RunLoop loop;
    std::shared_ptr<ns::ManualClock> clock;
    // Owner passed to dispatchAsync and addTimer; resetting it is how a test leaves queued work
    // without an owner.
    std::shared_ptr<int> owner = std::make_shared<int>();
    std::vector<std::string> fired;
};

TEST_F(RunLoopTest, MainQueueRunsBlocksInOrderAndDefersBlocksQueuedMeanwhile) {
    loop.dispatchAsync(owner, [&] {
        fired.push_back("a");
        loop.dispatchAsync(owner, [&] { fired.push_back("c"); });
    });
    loop.dispatchAsync(owner, [&] { fired.push_back("b"); });
    // One turn runs only the blocks queued before it began. a queues c while it runs, so c waits
    // for the second runOnce even though b, queued earlier, runs in this turn.
    loop.runOnce(0);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b"}));
    loop.runOnce(0);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(RunLoopTest, ManualClockFiresDueTimersInTimeOrderAtTheirDueTime) {
    std::vector<double> times;
    loop.addTimer(owner, 3, [&] { fired.push_back("3s"); times.push_back(clock->now()); });
    loop.addTimer(owner, 1, [&] { fired.push_back("1s"); times.push_back(clock->now()); });
    loop.addTimer(owner, 2, [&] {
        fired.push_back("2s");
        times.push_back(clock->now());
        loop.addTimer(owner, 0.5, [&] { fired.push_back("2.5s"); times.push_back(clock->now()); });
    });
    // Advancing 2.9 s fires the 1 s timer, the 2 s timer, then the 0.5 s timer that the 2 s
    // callback added, which is due at 2 + 0.5 = 2.5 within the same advance. The 3 s timer is
    // still 0.1 away. times shows that each callback sees now() at its own due time, not at 2.9.
    clock->advance(2.9);
    EXPECT_EQ(fired, (std::vector<std::string>{"1s", "2s", "2.5s"}));
    EXPECT_EQ(times, (std::vector<double>{1, 2, 2.5}));
    // The last 0.1 s brings now() to exactly 3 and fires the remaining timer.
    clock->advance(0.1);
    EXPECT_EQ(fired.back(), "3s");
    EXPECT_DOUBLE_EQ(clock->now(), 3);
}

TEST_F(RunLoopTest, CancelledTimerNeverFires) {
    const auto id = loop.addTimer(owner, 1, [&] { fired.push_back("cancelled"); });
    loop.addTimer(owner, 1, [&] { fired.push_back("kept"); });
    // Both timers share a due time; cancelling by the id that addTimer returned removes only that
    // one.
    loop.cancelTimer(id);
    clock->advance(5);
    EXPECT_EQ(fired, (std::vector<std::string>{"kept"}));
}

TEST_F(RunLoopTest, ScopedTimerCancelsWhenDestroyedAndWhenRescheduled) {
    {
        ns::ScopedTimer timer(loop);
        // Leaving the block destroys timer before its second is up, so "destroyed" never fires.
        timer.schedule(1, [&] { fired.push_back("destroyed"); });
    }
    ns::ScopedTimer timer(loop);
    timer.schedule(1, [&] { fired.push_back("first"); });
    // The second schedule replaces the first, so only "second" fires, at 2 s; once it has fired,
    // isScheduled reports false.
    timer.schedule(2, [&] { fired.push_back("second"); });
    clock->advance(3);
    EXPECT_EQ(fired, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(timer.isScheduled());
}

TEST_F(RunLoopTest, ZeroDelayTimerAddedByATimerWaitsForTheNextTurn) {
    std::function<void()> again = [&] {
        fired.push_back("tick");
        // The callback re-adds itself with zero delay from inside a timer. If such a timer ran in
        // the same turn this would never return, so each runOnce(0) fires it exactly once.
        loop.addTimer(owner, 0, again);
    };
    loop.addTimer(owner, 0, again);
    loop.runOnce(0);
    EXPECT_EQ(fired.size(), 1u);
    loop.runOnce(0);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(RunLoopTest, WorkWhoseOwnerIsGoneNeverRunsAndIsReleased) {
    auto probe = std::make_shared<int>();
    const std::weak_ptr<int> probeSeen = probe;
    loop.addTimer(owner, 1, [&, probe] { fired.push_back("timer"); });
    loop.dispatchAsync(owner, [&, probe] { fired.push_back("block"); });
    // probe is captured by value in both lambdas, so after the outside copy is reset only the
    // queued work keeps it alive. probeSeen expiring shows the loop released that work, not just
    // skipped it.
    probe.reset();
    // With the owner gone, neither the block nor the timer may run, even though the timer comes
    // due at 1 s.
    owner.reset();
    loop.runOnce(0);
    clock->advance(1);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(probeSeen.expired());
}

TEST_F(RunLoopTest, OwnerIsHeldWhileItsWorkRuns) {
    std::weak_ptr<int> seen = owner;
    loop.dispatchAsync(owner, [&] {
        owner.reset();  // the work drops the last outside reference to its owner
        // "held" shows the loop keeps its own strong reference to the owner for the length of the
        // call.
        fired.push_back(seen.expired() ? "gone" : "held");
    });
    loop.runOnce(0);
    EXPECT_EQ(fired, (std::vector<std::string>{"held"}));
    // Once the work returns, the loop lets go of the owner and it is freed.
    EXPECT_TRUE(seen.expired());
}

TEST(RunLoopDescriptors, ReadableDescriptorWakesTheLoopAndRunUntilHonoursItsBound) {
    ns::RunLoop loop;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::string received;
    // kReadable is a bit in the ready mask. The callback reads one byte per wake so the pipe is
    // drained.
    const auto watch = loop.watchFd(fds[0], ns::RunLoop::kReadable, [&](unsigned ready) {
        EXPECT_TRUE(ready & ns::RunLoop::kReadable);
        char byte;
        if (read(fds[0], &byte, 1) == 1) received += byte;
    });
    ASSERT_EQ(write(fds[1], "x", 1), 1);
    // runUntil turns the loop until the predicate holds or the bound in seconds passes. The
    // written byte wakes it well within 5 s.
    EXPECT_TRUE(loop.runUntil([&] { return received == "x"; }, 5));
    // A predicate that never holds makes runUntil return false after the 0.05 s bound instead of
    // blocking.
    EXPECT_FALSE(loop.runUntil([] { return false; }, 0.05));
    loop.unwatchFd(watch);
    close(fds[0]);
    close(fds[1]);
}

TEST(RunLoopSystemClock, TimerFiresAfterItsDelayInRealTime) {
    ns::RunLoop loop;
    const ns::Lifetime owner;
    bool fired = false;
    const double start = loop.now();
    // ns::Lifetime supplies the weak owner. On the default clock the timer can fire only after at
    // least 0.05 s of loop.now() has passed, which the check below confirms.
    loop.addTimer(owner.weak(), 0.05, [&] { fired = true; });
    EXPECT_TRUE(loop.runUntil([&] { return fired; }, 5));
    EXPECT_GE(loop.now() - start, 0.05);
}

}  // namespace
