/*
 * Drives the sandbox card payment screen through the UI test harness. The plugin's startPay builds
 * the screen for a fixed order, the test pushes it on a navigation controller whose view is 480 by
 * 320, advances the player and taps its buttons. A recording listener keeps each result the screen
 * reports. The tests check that each way out reports exactly once and pops back to the root, that
 * the buttons are laid out from the screen's own size, and that the layout reads upright for each
 * status bar orientation.
 */
#include <gtest/gtest.h>

#include "platform/desktop/DisplayMapping.h"
#include "platform/desktop/SandboxCardPaymentPlugin.h"
#include "platform/desktop/SandboxCardPaymentScreen.h"
#include "platform/desktop/SandboxCardPaymentView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/UiTest.h"

namespace {

using desktop::SandboxCardPaymentScreen;
using desktop::SandboxCardPaymentView;

// Keeps each reported result in arrival order; the back button is expected to report nullopt.
class RecordingListener : public kits::CardPaymentListener {
public:
    void cardPaymentDidFinish(const std::optional<std::string>& result) override { results.push_back(result); }
    std::vector<std::optional<std::string>> results;
};

class SandboxCardPaymentTest : public testing_support::UiTest {
protected:
    SandboxCardPaymentTest() { navigation->view()->setFrame(ui::Rect(0, 0, 480, 320)); }

    // Clears earlier results so one test can open the screen again and again; advancing one unit
    // lets the push finish before the view is cast, and the reference cast throws std::bad_cast if
    // the view is of another type.
    SandboxCardPaymentView& openCardScreen() {
        listener->results.clear();
        screen = plugin->startPay(kits::CardPaymentPlugin::kProductionMode,
                                  "<order><dealseq>d1</dealseq><fee>6</fee></order>", listener);
        navigation->pushViewController(screen, ui::Animated::No);
        player.advance(1);
        return dynamic_cast<SandboxCardPaymentView&>(*screen->view());
    }

    std::shared_ptr<desktop::SandboxCardPaymentPlugin> plugin = std::make_shared<desktop::SandboxCardPaymentPlugin>();
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    std::shared_ptr<ui::NavigationController> navigation =
        std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    std::shared_ptr<ui::ViewController> screen;
};

TEST_F(SandboxCardPaymentTest, EachWayOutPopsTheScreenAndReportsOnce) {
    struct Case {
        std::shared_ptr<ui::Button> (*button)(SandboxCardPaymentView&);
        std::optional<std::string> result;
    };
    const Case cases[] = {
        {[](SandboxCardPaymentView& v) { return v.payButton(); }, SandboxCardPaymentScreen::kPaidResult},
        {[](SandboxCardPaymentView& v) { return v.refuseButton(); }, SandboxCardPaymentScreen::kRefusedResult},
        {[](SandboxCardPaymentView& v) { return v.backButton(); }, std::nullopt},
    };
    // Each case reopens the screen on the same listener and navigation controller, so the previous
    // case must have popped its screen or the stack count below fails.
    for (const auto& c : cases) {
        auto button = c.button(openCardScreen());
        player.tap(*button);
        player.tap(*button);  // a second tap on the leaving screen reports nothing more
        player.advance(1);
        ASSERT_EQ(listener->results.size(), 1u);
        EXPECT_EQ(listener->results[0], c.result);
        // One controller left means only the root remains.
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
    }
}

TEST_F(SandboxCardPaymentTest, ButtonsAreCentredFromTheScreensOwnSize) {
    const auto& view = openCardScreen();
    EXPECT_EQ(view.payButton()->frame().size.width, 220);
    // The pay button is centred in the view's own width: a 480-point wide view gives (480 - 220) /
    // 2 = 130.
    EXPECT_EQ(view.payButton()->frame().origin.x, (view.bounds().size.width - 220) / 2);
    EXPECT_LT(view.payButton()->frame().origin.y, view.refuseButton()->frame().origin.y);
}

// The centre leaves the screen in portrait; the player holds the device as the status bar says.
TEST_F(SandboxCardPaymentTest, TheScreenReadsUprightHoweverTheDeviceIsHeld) {
    // A portrait frame, 320 by 480, so the landscape orientations must turn the content for it to
    // read upright.
    navigation->view()->setFrame(ui::Rect(0, 0, 320, 480));
    for (const auto held : {ui::InterfaceOrientation::Portrait, ui::InterfaceOrientation::LandscapeRight,
                            ui::InterfaceOrientation::LandscapeLeft}) {
        ui::Application::shared().setStatusBarOrientation(held);
        const auto& view = openCardScreen();
        const desktop::DisplayMapping mapping({320, 480}, held);
        const auto& pay = *view.payButton();
        // Takes a point of the pay button into root space, then to where it shows on a 320 by 480
        // display held as the status bar says.
        const auto shown = [&](ui::Point inButton) { return mapping.toDisplay(pay.convertPointToView(inButton, nullptr)); };
        const auto left = shown({0, pay.bounds().height() / 2});
        const auto right = shown({pay.bounds().width(), pay.bounds().height() / 2});
        // Upright means the button's left and right edges land on one display row, a full width
        // apart and left to right; a turned screen would give a vertical span and a mirrored one a
        // negative width.
        EXPECT_NEAR(right.x - left.x, pay.bounds().width(), 1e-6) << static_cast<int>(held);
        EXPECT_NEAR(right.y, left.y, 1e-6) << static_cast<int>(held);
        EXPECT_LT(shown(view.payButton()->bounds().center()).y, mapping.toDisplay(view.refuseButton()->convertPointToView(view.refuseButton()->bounds().center(), nullptr)).y);
        // Leaves through back so the next orientation starts from the root alone.
        player.tap(*view.backButton());
    }
    // Sets portrait back on the shared application for later tests in the process.
    ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::Portrait);
}

}  // namespace
