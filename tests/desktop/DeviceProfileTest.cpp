/*
 * Checks DeviceProfile in three ways: the screen size, scale and landscape window pixels it picks
 * for a phone or tablet, what apply writes into the UI model's screen, device and application, and
 * how much of the screen a shown status bar leaves to the application frame.
 */
#include <gtest/gtest.h>

#include "platform/desktop/DeviceProfile.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "tests/support/UiTest.h"

namespace {

using desktop::DeviceClass;
using desktop::DeviceProfile;

class DeviceProfileTest : public testing_support::UiTest {};

TEST_F(DeviceProfileTest, APhoneOrATabletInLandscapeAtItsOwnScaleOrTheOneAskedFor) {
    struct Case {
        DeviceClass device;
        std::optional<int> scale;
        ui::Size screen;
        int expectedScale;
        ui::Size windowPixels;
    };
    // Window pixels are the portrait screen turned to landscape, times the scale. A phone's
    // 320×480 at its own scale 2 gives 480·2 by 320·2, or 960×640. A tablet's 768×1024 asked for
    // at scale 2 gives 2048×1536.
    const std::vector<Case> cases = {
        {DeviceClass::Phone, std::nullopt, {320, 480}, 2, {960, 640}},
        {DeviceClass::Phone, 3, {320, 480}, 3, {1440, 960}},
        {DeviceClass::Tablet, std::nullopt, {768, 1024}, 1, {1024, 768}},
        {DeviceClass::Tablet, 2, {768, 1024}, 2, {2048, 1536}},
    };
    for (const auto& c : cases) {
        const auto profile = DeviceProfile::forDevice(c.device, c.scale);
        EXPECT_EQ(profile.screenSize(), c.screen);
        EXPECT_EQ(profile.scale(), c.expectedScale);
        EXPECT_EQ(profile.windowPixels(), c.windowPixels);
    }
}

TEST_F(DeviceProfileTest, TellsTheUiModelTheScreenTheDeviceAndTheStatusBar) {
    // The root is set before apply, since the test bundle decides whether the status bar is
    // hidden.
    ns::Bundle::main().setRoot(std::filesystem::path(DIZUVODOVA_SOURCE_DIR) / "tests" / "desktop" / "bundle");
    DeviceProfile::forDevice(DeviceClass::Tablet).apply();

    EXPECT_EQ(ui::Screen::main().bounds(), ui::Rect(0, 0, 768, 1024));
    EXPECT_EQ(ui::Screen::main().scale(), 1);
    // The bundle hides the status bar, so the application has the whole screen.
    EXPECT_EQ(ui::Screen::main().applicationFrame(), ui::Rect(0, 0, 768, 1024));
    EXPECT_EQ(ui::Device::current().userInterfaceIdiom(), ui::UserInterfaceIdiom::Pad);
    EXPECT_EQ(ui::Device::current().model(), "iPad");
    EXPECT_EQ(ui::Application::shared().statusBarOrientation(), ui::InterfaceOrientation::LandscapeRight);
    EXPECT_TRUE(ui::Application::shared().isStatusBarHidden());
}

TEST_F(DeviceProfileTest, AShownStatusBarRunsAlongTheTopOfTheDeviceAsHeld) {
    // Landscape right: the top as held is the screen's right edge.
    EXPECT_EQ(DeviceProfile::forDevice(DeviceClass::Phone).applicationFrame(false), ui::Rect(0, 0, 300, 480));
    EXPECT_EQ(DeviceProfile::forDevice(DeviceClass::Phone).applicationFrame(true), ui::Rect(0, 0, 320, 480));
}

}  // namespace
