/*
 * Checks that applying desktop autorotation to a window turns the root controller's view a quarter
 * turn towards the landscape status bar and swaps its bounds to landscape while its frame still
 * fills the portrait window. It also checks that controllers presented over the root turn with it.
 * The fixture loads a container from the test bundle's www folder into a key window.
 * FixedController lets a test refuse autorotation, and the view then stays upright.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/desktop/Autorotation.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/web/ContainerViewController.h"
#include "tests/support/UiTest.h"

namespace {

class FixedController : public web::ContainerViewController {
public:
    // The answer autorotation asks for; a test sets autorotates to false to see the view left
    // upright.
    bool shouldAutorotate() const override { return autorotates; }
    bool autorotates = true;
};

class AutorotationTest : public testing_support::UiTest {
protected:
    AutorotationTest() {
        ns::Bundle::main().setRoot(std::filesystem::path(DIZUVODOVA_SOURCE_DIR) / "tests" / "desktop" / "bundle");
        ui::Screen::main().setApplicationFrame(ui::Screen::main().bounds());
        // The side that apply turns towards: LandscapeRight gives a rotation of pi/2.
        ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::LandscapeRight);
        controller->setWwwFolderName("www");
        window->setRootViewController(controller);
        window->makeKeyAndVisible();
    }

    // Both members are built before the constructor body runs, so the body can use them.
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Screen::main().bounds());
    std::shared_ptr<FixedController> controller = std::make_shared<FixedController>();
};

TEST_F(AutorotationTest, TurnsTheRootViewTowardsTheStatusBarAndThePageFollows) {
    desktop::Autorotation::apply(*window);

    auto view = controller->view();
    EXPECT_EQ(view->transform(), ui::Transform::rotation(std::numbers::pi / 2));
    // The window is 320 by 480; a quarter turn swaps the sides, so bounds of 480 by 320 cover the
    // same frame.
    EXPECT_EQ(view->bounds(), ui::Rect(0, 0, 480, 320));
    EXPECT_EQ(view->frame(), window->bounds());
    // The page follows at the layout pass the stage runs before it paints.
    EXPECT_TRUE(view->needsLayout());
    window->layoutIfNeeded();
    EXPECT_EQ(controller->webView()->frame(), ui::Rect(0, 0, 480, 320));

    // A second turn to the same side changes nothing.
    desktop::Autorotation::apply(*window);
    EXPECT_EQ(view->bounds(), ui::Rect(0, 0, 480, 320));
}

TEST_F(AutorotationTest, LeavesARootThatDoesNotAutorotateUpright) {
    controller->autorotates = false;
    desktop::Autorotation::apply(*window);
    EXPECT_TRUE(controller->view()->transform().isIdentity());
    EXPECT_EQ(controller->view()->bounds(), ui::Rect(0, 0, 320, 480));
}

TEST_F(AutorotationTest, TurnsViewsPresentedOverTheRootWithIt) {
    auto presented = std::make_shared<ui::ViewController>();
    controller->presentViewController(presented, ui::Animated::No);
    desktop::Autorotation::apply(*window);
    // A braced list needs one element type, hence the explicit conversion of the derived
    // controller pointer.
    for (const auto& controllerShown : {std::shared_ptr<ui::ViewController>(controller), presented}) {
        const auto view = controllerShown->view();
        EXPECT_EQ(view->transform(), ui::Transform::rotation(std::numbers::pi / 2));
        EXPECT_EQ(view->bounds(), ui::Rect(0, 0, 480, 320));
        EXPECT_EQ(view->frame(), window->bounds());
    }
}

}  // namespace
