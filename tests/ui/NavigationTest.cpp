#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/UiTest.h"

namespace {

class Screen : public ui::ViewController {
public:
    Screen(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    // Like the screens of the system: a view made without a frame, placed by its container.
    void loadView() override { setView(std::make_shared<ui::View>()); }
    void viewDidLoad() override { log_.push_back(name_ + " loaded"); }
    void viewWillAppear(ui::Animated animated) override {
        log_.push_back(name_ + " appears" + (animated == ui::Animated::Yes ? " animated" : ""));
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class NavigationTest : public testing_support::UiTest {
protected:
    std::shared_ptr<Screen> screen(const std::string& name) {
        return std::make_shared<Screen>(name, log);
    }

    std::vector<std::string> log;
    std::shared_ptr<Screen> root = screen("root");
    std::shared_ptr<ui::NavigationController> navigation =
        std::make_shared<ui::NavigationController>(root);
};

TEST_F(NavigationTest, PushAndPopShowOnlyTheTopViewAndKeepBackLinks) {
    auto second = screen("second"), third = screen("third");
    auto container = navigation->view();
    navigation->pushViewController(second, ui::Animated::Yes);
    navigation->pushViewController(third, ui::Animated::No);
    EXPECT_EQ(navigation->viewControllers(),
              (std::vector<std::shared_ptr<ui::ViewController>>{root, second, third}));
    EXPECT_EQ(container->subviews(), (std::vector<std::shared_ptr<ui::View>>{third->view()}));
    EXPECT_EQ(third->navigationController(), navigation);
    EXPECT_EQ(navigation->lastTransitionAnimation(), ui::Animated::No);

    EXPECT_EQ(navigation->popViewController(ui::Animated::Yes), third);
    EXPECT_EQ(third->navigationController(), nullptr);
    EXPECT_EQ(container->subviews(), (std::vector<std::shared_ptr<ui::View>>{second->view()}));

    navigation->pushViewController(third, ui::Animated::No);
    EXPECT_EQ(navigation->popToRootViewController(ui::Animated::No),
              (std::vector<std::shared_ptr<ui::ViewController>>{second, third}));
    EXPECT_EQ(navigation->popViewController(ui::Animated::Yes), nullptr);
    EXPECT_EQ(navigation->popToRootViewController(ui::Animated::Yes).size(), 0u);
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_EQ(container->subviews(), (std::vector<std::shared_ptr<ui::View>>{root->view()}));
    EXPECT_EQ(navigation->lastTransitionAnimation(), ui::Animated::No);
}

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
    EXPECT_EQ(navigation->lastTransitionAnimation(), ui::Animated::Yes);
    EXPECT_EQ(captured.lines().size(), 3u);
    EXPECT_TRUE(captured.contains("refused to push"));
}

TEST_F(NavigationTest, ZeroSizedViewsTakeTheBoundsAndAllFollowTheNavigationsSize) {
    auto container = navigation->view();
    container->setFrame(ui::Rect(0, 0, 300, 400));
    EXPECT_EQ(root->view()->frame(), ui::Rect(0, 0, 300, 400));

    auto hub = screen("hub");
    hub->setView(std::make_shared<ui::View>(ui::Rect(-20, 0, 300, 400)));
    auto blank = screen("blank");
    blank->setView(std::make_shared<ui::View>());
    navigation->pushViewController(hub, ui::Animated::Yes);
    EXPECT_EQ(hub->view()->frame(), ui::Rect(-20, 0, 300, 400));

    container->setFrame(ui::Rect(0, 0, 280, 380));
    EXPECT_EQ(hub->view()->frame(), ui::Rect(-20, 0, 280, 380));
    EXPECT_EQ(root->view()->frame(), ui::Rect(0, 0, 280, 380));

    navigation->pushViewController(blank, ui::Animated::Yes);
    EXPECT_EQ(blank->view()->frame(), ui::Rect(0, 0, 280, 380));
}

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

}  // namespace
