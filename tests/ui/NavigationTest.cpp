/*
 * Checks a navigation stack whose container shows only the top controller's view. Back links are
 * set on push and cleared on pop, a push of a controller already on any stack is refused with a
 * log line, and a shown view always takes the container's bounds. The view's load and appear calls
 * come only once the stack sits in a visible window, and a text field on a screen that leaves
 * gives up the keyboard. Each Screen appends its load and appear calls to the fixture's log, so
 * tests compare the order in which they happened.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/support/UiTest.h"

namespace {

// A controller that records its life in a log it does not own; the log must outlive it.
class Screen : public ui::ViewController {
public:
    Screen(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    // Like the screens of the system: a view made without a frame, placed by its container.
    void loadView() override { setView(std::make_shared<ui::View>()); }
    void viewDidLoad() override { log_.push_back(name_ + " loaded"); }
    // The appear line carries " animated" only when the transition was animated.
    void viewWillAppear(ui::Animated animated) override {
        log_.push_back(name_ + " appears" + (animated == ui::Animated::Yes ? " animated" : ""));
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class NavigationTest : public testing_support::UiTest {
protected:
    // Every screen made here writes into the same fixture log.
    std::shared_ptr<Screen> screen(const std::string& name) {
        return std::make_shared<Screen>(name, log);
    }

    // log is declared before root, and members are initialised in declaration order, so the log
    // exists when root binds to it.
    std::vector<std::string> log;
    std::shared_ptr<Screen> root = screen("root");
    std::shared_ptr<ui::NavigationController> navigation =
        std::make_shared<ui::NavigationController>(root);
};

TEST_F(NavigationTest, PushAndPopShowOnlyTheTopViewAndKeepBackLinks) {
    auto second = screen("second"), third = screen("third");
    // The container is fetched once before any push, so each check below looks at the same view.
    auto container = navigation->view();
    navigation->pushViewController(second, ui::Animated::Yes);
    navigation->pushViewController(third, ui::Animated::No);
    EXPECT_EQ(navigation->viewControllers(),
              (std::vector<std::shared_ptr<ui::ViewController>>{root, second, third}));
    EXPECT_EQ(container->subviews(), (std::vector<std::shared_ptr<ui::View>>{third->view()}));
    EXPECT_EQ(third->navigationController(), navigation);
    // Only the last transition counts: the animated push of second is overwritten by the
    // unanimated push of third.
    EXPECT_EQ(navigation->lastTransitionAnimation(), ui::Animated::No);

    EXPECT_EQ(navigation->popViewController(ui::Animated::Yes), third);
    EXPECT_EQ(third->navigationController(), nullptr);
    EXPECT_EQ(container->subviews(), (std::vector<std::shared_ptr<ui::View>>{second->view()}));

    navigation->pushViewController(third, ui::Animated::No);
    EXPECT_EQ(navigation->popToRootViewController(ui::Animated::No),
              (std::vector<std::shared_ptr<ui::ViewController>>{second, third}));
    // Popping at the root gives null, and popping to the root there gives nothing; neither is a
    // transition, so the last animation stays No.
    EXPECT_EQ(navigation->popViewController(ui::Animated::Yes), nullptr);
    EXPECT_EQ(navigation->popToRootViewController(ui::Animated::Yes).size(), 0u);
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_EQ(container->subviews(), (std::vector<std::shared_ptr<ui::View>>{root->view()}));
    EXPECT_EQ(navigation->lastTransitionAnimation(), ui::Animated::No);
}

// Three refusals, each logged once: second pushed again, root pushed onto its own stack, and
// second pushed onto another stack while on this one.
TEST_F(NavigationTest, PushingAControllerTwiceIsRefusedAndLogged) {
    ns::LogCapture captured;
    auto second = screen("second");
    navigation->pushViewController(second, ui::Animated::Yes);
    navigation->pushViewController(second, ui::Animated::No);
    navigation->pushViewController(root, ui::Animated::No);
    auto other = std::make_shared<ui::NavigationController>(screen("other root"));
    other->pushViewController(second, ui::Animated::No);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(other->viewControllers().size(), 1u);
    // Yes comes from the only push that was accepted.
    EXPECT_EQ(navigation->lastTransitionAnimation(), ui::Animated::Yes);
    EXPECT_EQ(captured.lines().size(), 3u);
    EXPECT_TRUE(captured.contains("refused to push"));
}

// Each case brings a screen to the top by a different path, often after giving its view an odd
// frame. Whether the bar is hidden or shown, the view is expected to fill the navigation view's
// bounds and to be its frontmost subview.
TEST_F(NavigationTest, EveryShownViewTakesTheNavigationBoundsWhateverItsFrame) {
    using Stack = ui::NavigationController;
    const auto withFrame = [](Screen& screen, const ui::Rect& frame) {
        screen.view()->setFrame(frame);
        return &screen;
    };
    const struct {
        const char* how;
        // Brings a screen on top and answers it.
        std::function<Screen*(Stack& stack, Screen& root, Screen& other)> show;
    } cases[] = {
        {"pushed without a frame",
         [](Stack& stack, Screen&, Screen& other) {
             // Loading the navigation view first puts the root in it before the push covers it.
             stack.view();
             stack.pushViewController(other.shared_from_this(), ui::Animated::Yes);
             return &other;
         }},
        {"pushed with a frame shifted left, as the account menu gives it",
         [&](Stack& stack, Screen&, Screen& other) {
             withFrame(other, ui::Rect(-20, 0, 320, 480));
             stack.view();
             stack.pushViewController(other.shared_from_this(), ui::Animated::Yes);
             return &other;
         }},
        {"pushed with a small frame",
         [&](Stack& stack, Screen&, Screen& other) {
             withFrame(other, ui::Rect(10, 10, 100, 100));
             stack.view();
             stack.pushViewController(other.shared_from_this(), ui::Animated::No);
             return &other;
         }},
        {"uncovered by a pop after its frame changed",
         [&](Stack& stack, Screen& root, Screen& other) {
             stack.view();
             stack.pushViewController(other.shared_from_this(), ui::Animated::No);
             // The root's frame is changed while it is covered, so the pop must set it again.
             withFrame(root, ui::Rect(5, 5, 50, 50));
             stack.popViewController(ui::Animated::Yes);
             return &root;
         }},
        {"uncovered by a pop to the root",
         [&](Stack& stack, Screen& root, Screen& other) {
             stack.view();
             withFrame(root, ui::Rect(-20, 0, 20, 20));
             stack.pushViewController(other.shared_from_this(), ui::Animated::No);
             stack.popToRootViewController(ui::Animated::No);
             return &root;
         }},
        {"the root as the navigation view loads",
         [](Stack& stack, Screen& root, Screen&) {
             stack.view();
             return &root;
         }},
        {"the top as the stack appears",
         [&](Stack& stack, Screen& root, Screen&) {
             stack.view();
             withFrame(root, ui::Rect(0, 0, 1, 1));
             // The frame is spoilt after loading, and the stack's own appearance is expected to
             // set it back.
             stack.viewWillAppear(ui::Animated::No);
             return &root;
         }},
    };
    for (const bool barHidden : {true, false}) {
        for (const auto& c : cases) {
            auto first = screen("root"), other = screen("other");
            // The root gets a frame shifted left before the stack exists, so every case also
            // checks that the frame is replaced.
            withFrame(*first, ui::Rect(-20, 0, 10, 10));
            auto stack = std::make_shared<Stack>(first);
            stack->setNavigationBarHidden(barHidden);
            auto* shown = c.show(*stack, *first, *other);
            EXPECT_EQ(shown->view()->frame(), stack->view()->bounds())
                << c.how << (barHidden ? "" : ", bar shown: it takes no room");
            EXPECT_EQ(stack->view()->subviews().back(), shown->view()) << c.how;
        }
    }
}

// A frame change of the container reaches the top view only at the next layout, whether forced
// with layoutIfNeeded or run by the player advancing zero time; a pop then gives the uncovered
// root the current bounds.
TEST_F(NavigationTest, TheTopViewFollowsTheNavigationViewAtItsNextLayout) {
    auto second = screen("second");
    auto container = navigation->view();
    container->setFrame(ui::Rect(0, 0, 300, 400));
    navigation->pushViewController(second, ui::Animated::No);
    container->setFrame(ui::Rect(0, 0, 280, 380));
    container->layoutIfNeeded();
    EXPECT_EQ(second->view()->frame(), ui::Rect(0, 0, 280, 380));

    container->setFrame(ui::Rect(0, 0, 300, 400));
    player.advance(0);
    EXPECT_EQ(second->view()->frame(), ui::Rect(0, 0, 300, 400));
    navigation->popViewController(ui::Animated::No);
    EXPECT_EQ(root->view()->frame(), ui::Rect(0, 0, 300, 400));
}

// Pushes and pops before the window shows load nothing, and setting the root controller alone
// loads nothing either. makeKeyAndVisible loads the root and makes it appear unanimated; the later
// push and pop then report their own animation, and the container takes the window's frame.
TEST_F(NavigationTest, ControllersAppearOnlyInAVisibleWindow) {
    auto second = screen("second");
    navigation->pushViewController(second, ui::Animated::Yes);
    navigation->popViewController(ui::Animated::Yes);
    EXPECT_EQ(log, (std::vector<std::string>{}));  // nothing loaded while the stack is off screen

    auto window = std::make_shared<ui::Window>(ui::Rect(0, 0, 320, 480));
    window->setRootViewController(navigation);
    EXPECT_EQ(log, (std::vector<std::string>{}));
    window->makeKeyAndVisible();
    navigation->pushViewController(second, ui::Animated::Yes);
    navigation->popViewController(ui::Animated::No);
    EXPECT_EQ(log, (std::vector<std::string>{"root loaded", "root appears", "second loaded",
                                             "second appears animated", "root appears"}));
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(navigation->view()->frame(), ui::Rect(0, 0, 320, 480));
}

// For each way the editing screen can leave, the field on it must resign and exactly one keyboard
// will-hide notification must be posted. In the dismissed case the field sits on a screen
// presented over the editing screen.
TEST_F(NavigationTest, AFieldOfAScreenThatLeavesGivesUpTheKeyboard) {
    const struct {
        const char* how;
        bool onPresentedScreen;
        std::function<void(ui::NavigationController& stack)> leave;
    } cases[] = {
        {"popped", false, [](auto& stack) { stack.popViewController(ui::Animated::Yes); }},
        {"popped to the root", false,
         [](auto& stack) { stack.popToRootViewController(ui::Animated::No); }},
        {"covered by a push", false,
         [this](auto& stack) { stack.pushViewController(screen("next"), ui::Animated::Yes); }},
        {"dismissed", true,
         [](auto& stack) { stack.topViewController()->dismissViewController(ui::Animated::No); }},
    };
    for (const auto& c : cases) {
        // A fresh window and stack for each case, so a case starts with no responder left from the
        // one before.
        auto window = std::make_shared<ui::Window>(ui::Rect(0, 0, 320, 480));
        auto stack = std::make_shared<ui::NavigationController>(screen("root"));
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        auto editing = screen("editing");
        stack->pushViewController(editing, ui::Animated::No);
        auto presented = screen("presented");
        if (c.onPresentedScreen) editing->presentViewController(presented, ui::Animated::No);
        auto field = std::make_shared<ui::TextField>();
        (c.onPresentedScreen ? presented : editing)->view()->addSubview(field);
        ASSERT_TRUE(field->becomeFirstResponder());
        int hides = 0;
        // The observer token is kept in a local for the whole case; the block counts hides through
        // a reference to the local counter.
        auto observer = ns::NotificationCenter::defaultCenter().addObserver(
            ui::Keyboard::kWillHideNotification, nullptr, [&](const auto&) { ++hides; });
        c.leave(*stack);
        EXPECT_FALSE(field->isFirstResponder()) << c.how;
        EXPECT_EQ(hides, 1) << c.how;
    }
}

}  // namespace
