/*
 * Checks the account menu view's frames, pictures and fonts against fixed expectations. One test
 * sets the device class, gives the view a size, lays it out and compares every subview's frame;
 * the other builds the view under each device class and status-bar orientation and compares
 * picture names, the logout title, its colour and the fonts without laying it out. Both loops call
 * useDevice before constructing AccountMenu, because what the view reads at creation is part of
 * what they check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "libs/ZEuser/screens/AccountMenu.h"
#include "platform/ui/Color.h"
#include "tests/ZEuser/screens/ScreenLooks.h"

namespace {

using screens_testing::pictureName;
using screens_testing::useDevice;
using ui::InterfaceOrientation;
using ui::Rect;
using ui::UserInterfaceIdiom;

class AccountMenuTest : public screens_testing::ApplicationPicturesTest {};

// "修改密码" is 4 characters: 52 points wide at 13 points and 96 at 24 with the tests' measurer.
TEST_F(AccountMenuTest, FramesFollowTheDeviceClassAndTheViewsOwnShape) {
    struct Case {
        const char* name;
        UserInterfaceIdiom idiom;
        ui::Size size;
        Rect bar, panel, passwordEntry, icon, passwordCaption, divider, phoneEntry, phoneCaption, logout;
    };
    // Worked numbers for phone portrait: the 255-wide panel sits at (320 - 255) / 2 = 32.5, and
    // its 127.25 password entry, the 0.5 divider at 127.5 and the 127.25 phone entry at 127.75 end
    // at 127.75 + 127.25 = 255. In phone landscape the password caption shrinks to its 52-point
    // text and centres at (124.75 - 52) / 2 = 36.375, while the phone caption still spans its
    // entry; the tablet caption centres the same way at (244 - 96) / 2 = 74.
    const Case cases[] = {
        {"phone portrait: the password caption spans its entry", UserInterfaceIdiom::Phone, {320, 416},
         {0, 0, 320, 62}, {32.5, 122, 255, 120}, {0, 0, 127.25, 120}, {34, 22.5, 56, 56},
         {0, 91, 127.25, 13}, {127.5, 12.5, 0.5, 95}, {127.75, 0, 127.25, 120}, {0, 91, 127.25, 13},
         {32, 315.5, 255, 50}},
        {"phone landscape: 480 x 300", UserInterfaceIdiom::Phone, {480, 300},
         {0, 0, 480, 50}, {115, 80, 250, 120}, {0, 0, 124.75, 120}, {34, 22.5, 56, 56},
         {36.375, 91, 52, 13}, {125, 12.5, 0.5, 95}, {125.25, 0, 124.75, 120}, {0, 91, 124.75, 13},
         {65, 247.5, 349, 37}},
        // The cut width 480 is less than the height 480.5 as it is: portrait.
        {"phone: cut width against the uncut height", UserInterfaceIdiom::Phone, {480.9, 480.5},
         {0, 0, 480, 62}, {112.5, 122, 255, 120}, {0, 0, 127.25, 120}, {34, 22.5, 56, 56},
         {0, 91, 127.25, 13}, {127.5, 12.5, 0.5, 95}, {127.75, 0, 127.25, 120}, {0, 91, 127.25, 13},
         {112, 379.5, 255, 50}},
        // The phone entry is 0.25 narrower than half the panel, the password entry 0.5.
        {"tablet portrait", UserInterfaceIdiom::Pad, {768, 1004},
         {0, 0, 768, 100}, {139.5, 275.5, 489, 200}, {0, 0, 244, 200}, {64, 27, 117, 117},
         {74, 161, 96, 23}, {244.5, 24.5, 1, 151}, {245, 0, 244.25, 200}, {0, 161, 244.25, 23},
         {88, 774.5, 591.5, 79.5}},
        {"tablet landscape", UserInterfaceIdiom::Pad, {1024, 748},
         {0, 0, 1024, 100}, {267.5, 198, 489, 200}, {0, 0, 244, 200}, {64, 27, 117, 117},
         {74, 161, 96, 23}, {244.5, 24.5, 1, 151}, {245, 0, 244.25, 200}, {0, 161, 244.25, 23},
         {120, 585, 784, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The status bar stays portrait in every case, so only the idiom and the view's own size
        // can change the frames.
        useDevice(c.idiom, InterfaceOrientation::Portrait);
        AccountMenu menu;
        // In the cut-width case the panel's x of 112.5 is (480 - 255) / 2, so the layout centres
        // in the truncated width, not 480.9.
        menu.setFrame(Rect({}, c.size));
        menu.layoutIfNeeded();
        EXPECT_EQ(menu.topView()->frame(), c.bar);
        EXPECT_EQ(menu.bgImg()->frame(), c.panel);
        EXPECT_EQ(menu.changePasswordBtn()->frame(), c.passwordEntry);
        EXPECT_EQ(menu.changePwdIcon()->frame(), c.icon);
        EXPECT_EQ(menu.changePwdLabel()->frame(), c.passwordCaption);
        EXPECT_EQ(menu.lineImg()->frame(), c.divider);
        EXPECT_EQ(menu.bindingPhoneBtn()->frame(), c.phoneEntry);
        // Both icons are checked against the one expected rect, since each entry places its icon
        // the same way.
        EXPECT_EQ(menu.bindingIcon()->frame(), c.icon);
        EXPECT_EQ(menu.bindingLabel()->frame(), c.phoneCaption);
        EXPECT_EQ(menu.unsubscribeBtn()->frame(), c.logout);
    }
}

// The logout background follows the status bar at creation, not the view's shape.
TEST_F(AccountMenuTest, PicturesAndFontsFollowTheDeviceClassAndTheStatusBarAtCreation) {
    struct Case {
        UserInterfaceIdiom idiom;
        InterfaceOrientation statusBar;
        std::string panel, passwordIcon, divider, phoneIcon, logout;
        double captionFont, logoutFont;
    };
    // Phone pictures come from ZE_userImg.bundle and tablet ones from ZE_userImg_iPad.bundle,
    // mostly with an _iPad suffix; only the logout background changes with the status bar, and the
    // captions use 13 or 24 points and the logout title 18 or 28 by device class alone.
    const Case cases[] = {
        {UserInterfaceIdiom::Phone, InterfaceOrientation::Portrait, "ZE_userImg.bundle/manageBg.png",
         "ZE_userImg.bundle/changePwd.png", "ZE_userImg.bundle/mangeLine.png",
         "ZE_userImg.bundle/bindingPhone.png", "ZE_userImg.bundle/registerBtn2.png", 13, 18},
        {UserInterfaceIdiom::Phone, InterfaceOrientation::LandscapeRight, "ZE_userImg.bundle/manageBg.png",
         "ZE_userImg.bundle/changePwd.png", "ZE_userImg.bundle/mangeLine.png",
         "ZE_userImg.bundle/bindingPhone.png", "ZE_userImg.bundle/5.png", 13, 18},
        {UserInterfaceIdiom::Pad, InterfaceOrientation::Portrait, "ZE_userImg_iPad.bundle/manageBg_iPad.png",
         "ZE_userImg_iPad.bundle/changePwd_iPad.png", "ZE_userImg_iPad.bundle/mangeLine_iPad.png",
         "ZE_userImg_iPad.bundle/bindingPhone_iPad.png", "ZE_userImg_iPad.bundle/5.png", 24, 28},
        // Upside down takes the landscape choice.
        {UserInterfaceIdiom::Pad, InterfaceOrientation::PortraitUpsideDown,
         "ZE_userImg_iPad.bundle/manageBg_iPad.png", "ZE_userImg_iPad.bundle/changePwd_iPad.png",
         "ZE_userImg_iPad.bundle/mangeLine_iPad.png", "ZE_userImg_iPad.bundle/bindingPhone_iPad.png",
         "ZE_userImg_iPad.bundle/ipadwred.png", 24, 28},
    };
    for (const auto& c : cases) {
        // Each case's logout picture path is distinct, so it labels the case in failure output.
        SCOPED_TRACE(c.logout);
        useDevice(c.idiom, c.statusBar);
        // No frame is set and no layout runs: everything checked here is fixed when the view is
        // constructed.
        AccountMenu menu;
        EXPECT_EQ(pictureName(menu.bgImg()->image()), c.panel);
        EXPECT_EQ(pictureName(menu.changePwdIcon()->image()), c.passwordIcon);
        EXPECT_EQ(pictureName(menu.lineImg()->image()), c.divider);
        EXPECT_EQ(pictureName(menu.bindingIcon()->image()), c.phoneIcon);
        const auto& logout = *menu.unsubscribeBtn();
        EXPECT_EQ(pictureName(logout.backgroundImageForState(ui::ControlState::Normal)), c.logout);
        EXPECT_EQ(logout.titleForState(ui::ControlState::Normal), "注销当前用户");
        EXPECT_EQ(logout.titleColorForState(ui::ControlState::Normal), ui::Color::white(1));
        EXPECT_EQ(logout.titleLabel()->font(), ui::Font::systemFont(c.logoutFont));
        EXPECT_EQ(menu.changePwdLabel()->font(), ui::Font::systemFont(c.captionFont));
        EXPECT_EQ(menu.bindingLabel()->font(), ui::Font::systemFont(c.captionFont));
    }
}

}  // namespace
