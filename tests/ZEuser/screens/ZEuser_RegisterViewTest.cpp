/*
 * Checks that the register view places its bar, three input fields and button by device class, by
 * the view's own size and, on a phone, by the screen height. It also checks that pictures and
 * fonts are chosen from the device class and status-bar orientation when the view is created.
 * Every test sets the device with useDevice before it constructs a view, because the later checks
 * depend on the state the view saw then. Frames are read only after setFrame and layoutIfNeeded
 * have run. The last test checks the texts, colours, secure entry and the order in which subviews
 * were added.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "libs/ZEuser/screens/ZEuser_RegisterView.h"
#include "platform/ui/Screen.h"
#include "tests/ZEuser/screens/ScreenLooks.h"

namespace {

using screens_testing::pictureName;
using screens_testing::useDevice;
using ui::InterfaceOrientation;
using ui::Rect;
using ui::UserInterfaceIdiom;

// Adds nothing to ApplicationPicturesTest, whose setup supplies useDevice and pictureName.
class RegisterViewTest : public screens_testing::ApplicationPicturesTest {};

// On a phone with a 300x400 view, the button sits at y 290 on a 568-high screen and at y 310 on a
// 480-high one. The other frames stay the same. The 480x320 and 400x400 rows both switch to a
// 50-point bar and 349x43 fields, so a square view gets the same layout as a wide one.
TEST_F(RegisterViewTest, FramesFollowTheDeviceClassAndTheViewsOwnSize) {
    // One row per layout. The bar, name, password, again and button rects are the expected frames
    // of the view's five laid-out children.
    const struct {
        UserInterfaceIdiom idiom;
        ui::Size size;
        double screenHeight;
        Rect bar, name, password, again, button;
    } cases[] = {
        {UserInterfaceIdiom::Phone,
         {300, 400},
         568,
         {0, 0, 300, 62},
         {22.5, 99, 255, 50},
         {22.5, 165, 255, 50},
         {22.5, 231, 255, 50},
         {22.5, 290, 255, 50}},
        {UserInterfaceIdiom::Phone,
         {300, 400},
         480,
         {0, 0, 300, 62},
         {22.5, 99, 255, 50},
         {22.5, 165, 255, 50},
         {22.5, 231, 255, 50},
         {22.5, 310, 255, 50}},
        // Cut to whole points first.
        {UserInterfaceIdiom::Phone,
         {300.9, 400.7},
         568,
         {0, 0, 300, 62},
         {22.5, 99, 255, 50},
         {22.5, 165, 255, 50},
         {22.5, 231, 255, 50},
         {22.5, 290, 255, 50}},
        {UserInterfaceIdiom::Phone,
         {480, 320},
         480,
         {0, 0, 480, 50},
         {65.5, 75, 349, 43},
         {65.5, 128, 349, 43},
         {65.5, 181, 349, 43},
         {65.5, 267.5, 349.5, 37}},
        {UserInterfaceIdiom::Phone,
         {400, 400},
         568,
         {0, 0, 400, 50},
         {25.5, 75, 349, 43},
         {25.5, 128, 349, 43},
         {25.5, 181, 349, 43},
         {25.5, 347.5, 349.5, 37}},
        {UserInterfaceIdiom::Pad,
         {768, 1024},
         1024,
         {0, 0, 768, 100},
         {88.25, 152, 591.5, 79.5},
         {88.25, 251.5, 591.5, 79.5},
         {88.25, 351, 591.5, 79.5},
         {88.25, 794, 590, 80}},
        {UserInterfaceIdiom::Pad,
         {1024, 768},
         1024,
         {0, 0, 1024, 100},
         {120, 137, 784, 80},
         {120, 233, 784, 80},
         {120, 329, 784, 80},
         {120, 605, 784, 80}},
    };
    // Each case builds a fresh view, so no layout state carries over from the previous row.
    for (const auto& c : cases) {
        useDevice(c.idiom, InterfaceOrientation::Portrait);
        // Only the height varies (568 or 480, or 1024 on a pad). The fixed 320 width matters only
        // as far as the view reads it.
        ui::Screen::main().setBounds(Rect(0, 0, 320, c.screenHeight));
        auto view = std::make_shared<ZEuser_RegisterView>();
        // Places the view at the origin so expected frames can be written in the view's own
        // coordinates. The 300.9x400.7 row shows that the fractional part is dropped before
        // layout.
        view->setFrame(Rect({}, c.size));
        // Forces the layout pass now, so the frames below are the computed ones rather than zeros.
        view->layoutIfNeeded();
        EXPECT_EQ(view->topView()->frame(), c.bar) << c.size;
        EXPECT_EQ(view->userNameField()->frame(), c.name) << c.size;
        EXPECT_EQ(view->passwordField()->frame(), c.password) << c.size;
        EXPECT_EQ(view->passwordAgainField()->frame(), c.again) << c.size;
        // The screen height is added to the failure message because, among the phone rows, the
        // button is the only frame it changes.
        EXPECT_EQ(view->registerActionBtn()->frame(), c.button)
            << c.size << " on " << c.screenHeight;
    }
}

// On a phone, portrait picks inputBg and registerBtn2, while landscape-left picks 8.png and 5.png.
// On a pad, portrait picks 6.png and 5.png, and upside-down picks the ipadw pictures. Field icons
// and fonts follow the device class alone: 13/18 points on a phone and 24/28 on a pad.
TEST_F(RegisterViewTest, PicturesAndFontsAreChosenAtCreationAndKeptWhenTheDeviceTurns) {
    const struct {
        UserInterfaceIdiom idiom;
        InterfaceOrientation statusBar;
        std::string icons, background, button;
        double fieldFont, buttonFont;
    } cases[] = {
        {UserInterfaceIdiom::Phone, InterfaceOrientation::Portrait,
         "ZE_userImg.bundle/fieldName.png ZE_userImg.bundle/fieldPwd.png "
         "ZE_userImg.bundle/fieldPwd.png",
         "ZE_userImg.bundle/inputBg.png", "ZE_userImg.bundle/registerBtn2.png", 13, 18},
        {UserInterfaceIdiom::Phone, InterfaceOrientation::LandscapeLeft,
         "ZE_userImg.bundle/fieldName.png ZE_userImg.bundle/fieldPwd.png "
         "ZE_userImg.bundle/fieldPwd.png",
         "ZE_userImg.bundle/8.png", "ZE_userImg.bundle/5.png", 13, 18},
        {UserInterfaceIdiom::Pad, InterfaceOrientation::Portrait,
         "ZE_userImg_iPad.bundle/fieldName_iPad.png ZE_userImg_iPad.bundle/fieldPwd_iPad.png "
         "ZE_userImg_iPad.bundle/fieldPwd_iPad.png",
         "ZE_userImg_iPad.bundle/6.png", "ZE_userImg_iPad.bundle/5.png", 24, 28},
        // Upside-down takes the landscape choice.
        {UserInterfaceIdiom::Pad, InterfaceOrientation::PortraitUpsideDown,
         "ZE_userImg_iPad.bundle/fieldName_iPad.png ZE_userImg_iPad.bundle/fieldPwd_iPad.png "
         "ZE_userImg_iPad.bundle/fieldPwd_iPad.png",
         "ZE_userImg_iPad.bundle/ipadwinput.png", "ZE_userImg_iPad.bundle/ipadwred.png", 24, 28},
    };
    for (const auto& c : cases) {
        // The status-bar orientation set here is the one the view sees while it is being
        // constructed.
        useDevice(c.idiom, c.statusBar);
        auto view = std::make_shared<ZEuser_RegisterView>();
        // Turns the device after creation: Portrait becomes LandscapeLeft and anything else
        // becomes Portrait. A view that re-read the device would then fail the expectations for
        // the first orientation.
        useDevice(c.idiom, InterfaceOrientation::Portrait == c.statusBar
                               ? InterfaceOrientation::LandscapeLeft
                               : InterfaceOrientation::Portrait);
        // The button's picture name doubles as a trace label for the per-field checks.
        const auto label = pictureName(
            view->registerActionBtn()->backgroundImageForState(ui::ControlState::Normal));
        std::string icons;
        for (const auto& field :
             {view->userNameField(), view->passwordField(), view->passwordAgainField()}) {
            const auto& icon = field->subviews().back();  // the icon lies above the rest
            // Joins the three icon names with single spaces and no leading space, matching the
            // form of c.icons.
            icons += (icons.empty() ? "" : " ") +
                     pictureName(std::static_pointer_cast<ui::ImageView>(icon)->image());
            // All three fields are expected to share one background picture and one font size.
            EXPECT_EQ(pictureName(field->bgimage()->image()), c.background) << label;
            EXPECT_EQ(field->textField()->font().pointSize(), c.fieldFont) << label;
        }
        EXPECT_EQ(icons, c.icons);
        EXPECT_EQ(label, c.button);
        EXPECT_EQ(view->registerActionBtn()->titleLabel()->font().pointSize(), c.buttonFont);
    }
}

// Checks the grey 236 background, the visible back button, the white button title, the three
// placeholders, and secure entry on the two password fields only.
TEST_F(RegisterViewTest, TheScreenIsBuiltWithItsTextsAndTheBubbleHiddenOnTop) {
    auto view = std::make_shared<ZEuser_RegisterView>();
    EXPECT_EQ(view->backgroundColor(), ui::Color::rgb255(236, 236, 236, 1));
    EXPECT_FALSE(view->topView()->backBtn()->isHidden());
    EXPECT_EQ(view->registerActionBtn()->titleForState(ui::ControlState::Normal), "注 册");
    EXPECT_EQ(view->registerActionBtn()->titleColorForState(ui::ControlState::Normal),
              ui::Color::white(1));
    EXPECT_EQ(view->userNameField()->textField()->placeholder(), "用户名:5-20位(字母/数字/下划线)");
    EXPECT_EQ(view->passwordField()->textField()->placeholder(), "输入密码:5-20位(字母/数字/字符)");
    EXPECT_EQ(view->passwordAgainField()->textField()->placeholder(),
              "确认密码:5-20位(字母/数字/字符)");
    EXPECT_FALSE(view->userNameField()->textField()->isSecureTextEntry());
    EXPECT_TRUE(view->passwordField()->textField()->isSecureTextEntry());
    EXPECT_TRUE(view->passwordAgainField()->textField()->isSecureTextEntry());
    EXPECT_TRUE(view->tip()->isHidden());
    // Lists the subviews in the order they were added. The hidden tip comes last, so it is drawn
    // above every other child.
    const std::vector<std::shared_ptr<ui::View>> order{
        view->topView(),           view->userNameField(),
        view->passwordField(),     view->passwordAgainField(),
        view->registerActionBtn(), view->tip()};
    EXPECT_EQ(view->subviews(), order);
}

}  // namespace
