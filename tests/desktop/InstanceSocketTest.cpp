/*
 * Tests InstanceSocket, by which a later instance on the same path hands its list of URLs to the
 * instance that listens there. A listener's callback collects each list into `taken`. Each
 * hand-over runs on a worker thread while the main context turns, within a time bound. The cases
 * are a refusal before anyone listens, delivery in order including an empty list, a second
 * listener being refused, and taking over a path left holding a plain file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "platform/desktop/InstanceSocket.h"
#include "platform/desktop/MainContext.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using desktop::InstanceSocket;
using Urls = std::vector<std::string>;

constexpr double kBoundSeconds = 10;

class InstanceSocketTest : public ::testing::Test {
protected:
    // Hands over from another thread, as another process would, while this one listens.
    bool handOver(const InstanceSocket& socket, const Urls& urls) {
        // handOver runs on its own thread because the listener on this thread is served only while
        // runUntil turns the main context; get() then returns its result.
        auto handing = std::async(std::launch::async, [&] { return socket.handOver(urls); });
        EXPECT_TRUE(desktop::MainContext::runUntil(
            [&] { return handing.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            kBoundSeconds));
        return handing.get();
    }

    testing_support::TemporaryFolder runtime;
    const std::filesystem::path path = runtime.path() / "app.socket";
    std::vector<Urls> taken;
};

TEST_F(InstanceSocketTest, TheRunningInstanceTakesALaterOnesUrlsInOrder) {
    InstanceSocket later(path);
    // Before anyone listens, the hand-over reports false rather than waiting.
    EXPECT_FALSE(later.handOver({"dizuvodova://safepay/?a"})) << "nobody listens yet";

    InstanceSocket running(path);
    ASSERT_TRUE(running.listen([&](Urls urls) { taken.push_back(std::move(urls)); }));
    EXPECT_TRUE(handOver(later, {"dizuvodova://safepay/?a", "wx1://b"}));
    // An empty list is still delivered, as an empty entry in `taken`.
    EXPECT_TRUE(handOver(later, {}));
    EXPECT_EQ(taken, (std::vector<Urls>{{"dizuvodova://safepay/?a", "wx1://b"}, {}}));

    InstanceSocket second(path);
    EXPECT_FALSE(second.listen([](Urls) {})) << "one instance listens";
}

TEST_F(InstanceSocketTest, ASocketFileNobodyAnswersOnIsTakenOver) {
    {
        InstanceSocket ended(path);
        ASSERT_TRUE(ended.listen([](Urls) {}));
    }
    // The socket file is replaced by a plain file that nothing answers on, and listen must still
    // succeed.
    std::ofstream(path) << "left behind";
    InstanceSocket running(path);
    ASSERT_TRUE(running.listen([&](Urls urls) { taken.push_back(std::move(urls)); }));
    // The temporary socket lives until the end of this full expression, which covers the whole
    // wait inside handOver.
    EXPECT_TRUE(handOver(InstanceSocket(path), {"dizuvodova://x"}));
    EXPECT_EQ(taken, (std::vector<Urls>{{"dizuvodova://x"}}));
}

}  // namespace
