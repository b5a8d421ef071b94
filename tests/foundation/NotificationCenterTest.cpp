/*
 * Tests ns::NotificationCenter: observers register under a name and an optional sender and get
 * back a token, and a post calls the matching observers in the order they registered. A token
 * unregisters its observer when reset or destroyed, even during a delivery, and does no harm after
 * its centre is gone.
 */
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(NotificationCenter, DeliversInRegistrationOrderWithPayload) {
    ns::NotificationCenter center;
    std::vector<std::string> heard;
    auto first = center.addObserver("ZE_NOTIFICATION", nullptr, [&](const ns::Notification& n) {
        // The posted object arrives as std::any, so the observer casts it back to the type it was
        // posted with.
        heard.push_back("first:" + std::any_cast<std::string>(n.object));
    });
    auto second = center.addObserver("ZE_NOTIFICATION", nullptr, [&](const ns::Notification& n) {
        heard.push_back("second:" + n.userInfo["k"].get<std::string>());
    });
    auto other = center.addObserver("OTHER", nullptr, [&](const ns::Notification&) {
        heard.push_back("other");
    });
    // Only the two ZE_NOTIFICATION observers run, each once; the OTHER observer stays silent.
    center.post("ZE_NOTIFICATION", std::string("dizuvodova://safepay"), {{"k", "v"}});
    EXPECT_EQ(heard, (std::vector<std::string>{"first:dizuvodova://safepay", "second:v"}));
}

TEST(NotificationCenter, ObserverOfOneSenderIgnoresOthers) {
    ns::NotificationCenter center;
    int a = 0, b = 0, heard = 0;
    // Registered for sender &a: posts from &b or from no sender are not delivered, only the one
    // from &a.
    auto token = center.addObserver("N", &a, [&](const ns::Notification&) { ++heard; });
    center.post("N", {}, nullptr, &b);
    center.post("N", {}, nullptr, nullptr);
    center.post("N", {}, nullptr, &a);
    EXPECT_EQ(heard, 1);
}

TEST(NotificationCenter, TokensUnregisterWhenResetDestroyedOrRemovedDuringDelivery) {
    ns::NotificationCenter center;
    std::vector<std::string> heard;
    std::optional<ns::ObserverToken> second;
    auto first = center.addObserver("N", nullptr, [&](const ns::Notification&) {
        heard.push_back("first");
        // Resetting the optional destroys the second token mid-delivery, so its observer is
        // skipped though it was registered when the post began.
        second.reset();  // removed before its turn: must not be called
    });
    second = center.addObserver("N", nullptr, [&](const ns::Notification&) { heard.push_back("second"); });
    {
        // The token is destroyed at the end of the block, so this observer is gone before the
        // post.
        auto scoped = center.addObserver("N", nullptr, [&](const ns::Notification&) { heard.push_back("scoped"); });
    }
    center.post("N");
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    first.reset();
    // After first is reset no observer is left under N, the removed second one included.
    EXPECT_EQ(center.observerCount("N"), 0u);
}

TEST(NotificationCenter, TokenOutlivingItsCentreIsHarmless) {
    ns::ObserverToken token;
    {
        ns::NotificationCenter center;
        token = center.addObserver("N", nullptr, [](const ns::Notification&) {});
    }
    // Reset after the centre is destroyed must not touch it, and the token then reports itself
    // inactive.
    token.reset();
    EXPECT_FALSE(token.isActive());
}

}  // namespace
