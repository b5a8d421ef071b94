/*
 * Checks that a desktop::RunLoopSource bound to the main ns::RunLoop lets the GLib main context
 * run that loop's queued blocks, timers and watched file descriptors. The fixture's fields are
 * built in declaration order: the loop, the source on it, the record of events, and the lifetime
 * whose weak handles every callback is registered under.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/desktop/MainContext.h"
#include "platform/desktop/RunLoopSource.h"
#include "platform/foundation/RunLoop.h"

namespace {

using desktop::MainContext;

// The longest time, in seconds, that runUntil spins the main context before the test reports
// failure.
constexpr double kBoundSeconds = 10;

class RunLoopSourceTest : public ::testing::Test {
protected:
    ns::RunLoop& loop = ns::RunLoop::main();
    desktop::RunLoopSource source{loop};
    std::vector<std::string> happened;
    const ns::Lifetime owner;
};

TEST_F(RunLoopSourceTest, GLibRunsTheQueueTheTimersAndTheWatchedDescriptors) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    loop.dispatchAsync(owner.weak(), [&] { happened.push_back("block"); });
    loop.addTimer(owner.weak(), 0.01, [&] { happened.push_back("timer"); });
    const auto watch = loop.watchFd(pipeEnds[0], ns::RunLoop::kReadable, [&](unsigned ready) {
        char byte;
        if ((ready & ns::RunLoop::kReadable) && read(pipeEnds[0], &byte, 1) == 1) happened.push_back("readable");
    });
    ASSERT_EQ(write(pipeEnds[1], "x", 1), 1);

    // Only the block is required to come first, since it needs neither a delay nor a ready
    // descriptor; the timer and the read may arrive in either order, so only their presence is
    // checked.
    ASSERT_TRUE(MainContext::runUntil([&] { return happened.size() == 3; }, kBoundSeconds));
    EXPECT_EQ(happened.front(), "block");
    EXPECT_NE(std::find(happened.begin(), happened.end(), "timer"), happened.end());
    EXPECT_NE(std::find(happened.begin(), happened.end(), "readable"), happened.end());
    loop.unwatchFd(watch);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

}  // namespace
