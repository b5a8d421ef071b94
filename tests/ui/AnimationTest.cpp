/*
 * Tests the animator against the fixture's manual clock. completion() makes callbacks that log
 * their name, the clock time and whether the animation ran its full course; animateFrame animates
 * a frame change of the fixture's view. The table test runs each case from a fresh UI model and
 * view, checks that nothing completes synchronously, then advances two seconds. It compares the
 * log with expected times measured from the start of the case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/UiTest.h"

namespace {

struct Completion {
    std::string name;
    double time;
    bool finished;
};

class AnimationTest : public testing_support::UiTest {
protected:
    ui::Animator::Completion completion(const std::string& name) {
        return [this, name](bool finished) {
            completions.push_back({name, clock->now(), finished});
        };
    }
    void animateFrame(const std::string& name, double duration, ui::Rect frame) {
        ui::Animator::shared().animate(
            duration, [&] { view->setFrame(frame); }, completion(name));
    }

    std::shared_ptr<ui::View> view = std::make_shared<ui::View>(ui::Rect(0, 0, 10, 10));
    std::vector<Completion> completions;
};

TEST_F(AnimationTest, CompletionsRunAfterTheirDurationOnTheRunLoopClock) {
    const struct {
        const char* situation;
        std::function<void()> start;
        std::vector<Completion> expected;
    } cases[] = {
        {"one change",
         [this] { animateFrame("a", 0.3, ui::Rect(0, 0, 20, 20)); },
         {{"a", 0.3, true}}},
        {"nothing changed",
         [this] { animateFrame("a", 0.3, ui::Rect(0, 0, 10, 10)); },
         {{"a", 0, true}}},
        {"taken over",
         [this] {
             animateFrame("a", 1.0, ui::Rect(0, 0, 20, 20));
             // At 0.25 s a second animation of the same frame takes over. a completes then,
             // unfinished, and b ends 0.5 s later, at 0.75.
             ns::RunLoop::main().addTimer(
                 view, 0.25, [this] { animateFrame("b", 0.5, ui::Rect(0, 0, 30, 30)); });
         },
         {{"a", 0.25, false}, {"b", 0.75, true}}},
        {"partly taken over",
         [this] {
             ui::Animator::shared().animate(
                 1.0,
                 [&] {
                     view->setFrame(ui::Rect(0, 0, 20, 20));
                     view->setAlpha(0.5);
                 },
                 completion("a"));
             // b takes over only the frame while a still owns alpha, so a runs its full second yet
             // reports false because part of it was taken over.
             animateFrame("b", 0.5, ui::Rect(0, 0, 30, 30));
         },
         {{"b", 0.5, true}, {"a", 1.0, false}}},
        {"another view's property",
         [this] {
             auto other = std::make_shared<ui::View>();
             animateFrame("a", 0.5, ui::Rect(0, 0, 20, 20));
             // Changes to different views do not interfere, so each completes after its own
             // duration, b first.
             ui::Animator::shared().animate(
                 0.25, [&] { other->setAlpha(0); }, completion("b"));
         },
         {{"b", 0.25, true}, {"a", 0.5, true}}},
        {"presented",
         [this] {
             auto presenter = std::make_shared<ui::ViewController>();
             presenter->presentViewController(std::make_shared<ui::ViewController>(),
                                              ui::Animated::Yes, [this] {
                                                  completions.push_back({"a", clock->now(), true});
                                              });
             // The unanimated dismissal completes b at 0, while the animated presentation's
             // completion still arrives at 0.3.
             presenter->dismissViewController(ui::Animated::No, [this] {
                 completions.push_back({"b", clock->now(), true});
             });
         },
         {{"b", 0, true}, {"a", 0.3, true}}},
    };
    for (const auto& c : cases) {
        testing_support::resetUiModel();
        completions.clear();
        view = std::make_shared<ui::View>(ui::Rect(0, 0, 10, 10));
        const double start = clock->now();
        c.start();
        // Even an animation that changes nothing completes only on a later pass, which the
        // expected time 0 in that case shows.
        EXPECT_TRUE(completions.empty()) << c.situation << ": nothing completes at once";
        // Two seconds covers the longest case, a full 1.0 s animation.
        player.advance(2);
        ASSERT_EQ(completions.size(), c.expected.size()) << c.situation;
        for (std::size_t i = 0; i < completions.size(); ++i) {
            EXPECT_EQ(completions[i].name, c.expected[i].name) << c.situation;
            EXPECT_NEAR(completions[i].time - start, c.expected[i].time, 1e-9) << c.situation;
            EXPECT_EQ(completions[i].finished, c.expected[i].finished) << c.situation;
        }
    }
}

TEST_F(AnimationTest, ValuesChangeAtOnceAndOnlyAnimatedChangesAreRecorded) {
    auto scroll = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, 100, 100));
    view->setAlpha(0.5);
    ui::Animator::shared().animate(0.3, [&] {
        view->setAlpha(0.02);
        view->setHidden(true);
    });
    // The animated offset change is recorded with the scroll view's own duration; the plain change
    // that follows sets the value but adds no record.
    scroll->setContentOffset({0, 40}, ui::Animated::Yes);
    scroll->setContentOffset({0, 50});

    // Values take their end state at once, before any time passes.
    EXPECT_EQ(view->alpha(), 0.02);
    EXPECT_EQ(scroll->contentOffset(), (ui::Point{0, 50}));
    EXPECT_EQ(ui::Animator::shared().lastDuration(*view, "alpha"), 0.3);
    EXPECT_EQ(ui::Animator::shared().lastDuration(*view, "frame"), std::nullopt);
    EXPECT_EQ(ui::Animator::shared().lastDuration(*scroll, "contentOffset"),
              ui::ScrollView::kAnimationDuration);
    // There are two records, alpha and the animated offset; setHidden inside the block and the
    // unanimated offset add none.
    EXPECT_EQ(ui::Animator::shared().records().size(), 2u);
}

TEST_F(AnimationTest, ResetDropsPendingCompletions) {
    animateFrame("a", 0.3, ui::Rect(0, 0, 20, 20));
    // Reset drops the pending completion, so advancing past 0.3 s calls nothing.
    ui::Animator::shared().reset();
    player.advance(1);
    EXPECT_TRUE(completions.empty());
}

}  // namespace
