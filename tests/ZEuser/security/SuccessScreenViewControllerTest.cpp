/*
 * Checks the ChPwd, BinDing, FsName and FsPwd success views and their controllers. Views come from
 * the MakeView factories and controllers are made directly. The table tests set the device class
 * and status bar with useDevice, then build a view and read its frames or picture names; the cases
 * show that pictures, and a tablet's layout, follow what was set at creation. One test shows that
 * a single wide phone layout shrinks FsName's fonts for good. The button tests catch posts with
 * FacadeRecorder, and push the BinDing controller on a navigation stack to watch it pop to the
 * root.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libs/ZEuser/security/BinDingSuccessViewController.h"
#include "libs/ZEuser/security/ChPwdViewController.h"
#include "libs/ZEuser/security/FsNameViewController.h"
#include "libs/ZEuser/security/FsPwdViewController.h"
#include "libs/ZEuser/security/SuccessScreenViewController.h"
#include "platform/ui/NavigationController.h"
#include "tests/ZEuser/security/SecurityScreenFixture.h"

namespace {

using security_testing::FacadeRecorder;
using security_testing::Posted;
using security_testing::sameFrame;
using security_testing::TelStateRoot;
using ui::InterfaceOrientation;
using ui::Rect;
using ui::UserInterfaceIdiom;

using MakeView = std::function<std::shared_ptr<SuccessScreenView>()>;
// Each factory builds a fresh view only when called, so a case's view is made after its loop has
// set the device and status bar.
const MakeView kChPwd = [] { return std::make_shared<ChPwdView>(); };
const MakeView kBinDing = [] { return std::make_shared<BinDingSuccessView>(); };
const MakeView kFsName = [] { return std::make_shared<FsNameView>(); };
const MakeView kFsPwd = [] { return std::make_shared<FsPwdView>(); };

// Short names for the case tables; Landscape here means LandscapeLeft only, and the upside-down
// and right-hand orientations are named in full where used.
constexpr auto Phone = UserInterfaceIdiom::Phone;
constexpr auto Pad = UserInterfaceIdiom::Pad;
constexpr auto Portrait = InterfaceOrientation::Portrait;
constexpr auto Landscape = InterfaceOrientation::LandscapeLeft;

// Adds nothing to the fixture: the current-account map is the empty one left by
// resetLibraryObjects, and UiTest's phone applies until a case calls useDevice.
class SuccessScreensTest : public security_testing::SecurityScreenFixture {};

// With one point of advance per point of font size, "密码已经成功重置" is 144 wide at 18 points
// and 240 at 30; "已成功绑定手机" 119 at the default 17 and 210 at 30; "已将账号发送到" 126 at
// 18, 119 at 17 and 210 at 30. The main screen is 480 high.
TEST_F(SuccessScreensTest, FramesPerScreenDeviceAndOrientation) {
    // One row per screen, device and orientation: size is the frame given to the view, and the
    // Rects that follow are the frames expected after layout.
    const struct {
        const char* name;
        MakeView make;
        UserInterfaceIdiom idiom;
        InterfaceOrientation orientation;  // at creation and at layout
        ui::Size size;
        Rect top, logo, tipSuccess;
        // Null for the screens that have no second line. In BinDing phone tall the first line is
        // 119 wide at 17 points, so it is centred at (320 − 119) / 2 = 100.5.
        std::optional<Rect> tipSuggest;
        // For ChPwd phone the button's x is (320 − 255) / 2 = 32.5 and its y is 0.6 × 480 = 288.
        // That is why the 400-high view and the 320-high wide view both give 288.
        Rect button;
    } cases[] = {
        // The phone's button stands at 0.6 of the main screen, whatever the view's height.
        {"ChPwd phone",
         kChPwd,
         Phone,
         Portrait,
         {320, 400},
         {0, 0, 320, 62},
         {95, 62, 130, 130},
         {88, 187, 144, 19},
         std::nullopt,
         {32.5, 288, 255, 50}},
        {"ChPwd phone wide",
         kChPwd,
         Phone,
         Landscape,
         {480, 320},
         {0, 0, 480, 62},
         {175, 62, 130, 130},
         {168, 187, 144, 19},
         std::nullopt,
         {112.5, 288, 255, 50}},
        {"ChPwd tablet",
         kChPwd,
         Pad,
         Landscape,
         {1024, 768},
         {0, 0, 1024, 100},
         {387, 100, 250, 250},
         {392, 370, 240, 80},
         std::nullopt,
         {217, 605, 590, 80}},
        {"BinDing phone tall",
         kBinDing,
         Phone,
         Portrait,
         {320, 480},
         {0, 0, 320, 62},
         {95, 80.6, 130, 130},
         {100.5, 205.6, 119, 19},
         Rect{45, 236.6, 230, 50},
         {32.5, 379.5, 255, 50}},
        {"BinDing phone wide",
         kBinDing,
         Phone,
         Portrait,
         {480, 320},
         {0, 0, 480, 50},
         {175, 50, 130, 130},
         {180.5, 175, 119, 19},
         Rect{115.5, 206, 249, 33},
         {65.25, 267.5, 349.5, 37}},
        {"BinDing tablet portrait",
         kBinDing,
         Pad,
         Portrait,
         {768, 1024},
         {0, 0, 768, 100},
         {259, 160, 250, 250},
         {279, 405, 210, 34},
         Rect{101.5, 451, 575, 40},
         {88.25, 861.5, 591.5, 79.5}},
        // Tablets follow the status bar, not the view's proportions.
        {"BinDing tablet landscape",
         kBinDing,
         Pad,
         Landscape,
         {768, 1024},
         {0, 0, 768, 100},
         {259, 100, 250, 250},
         {279, 345, 210, 34},
         Rect{101.5, 391, 575, 40},
         {-8, 861, 784, 80}},
        {"FsName phone tall",
         kFsName,
         Phone,
         Portrait,
         {320, 480},
         {0, 0, 320, 62},
         {95, 62, 130, 130},
         {97, 187, 126, 19},
         Rect{45, 218, 230, 33},
         {32.5, 277, 255, 50}},
        {"FsName phone wide",
         kFsName,
         Phone,
         Portrait,
         {480, 320},
         {0, 0, 480, 50},
         {188.5, 50, 107, 103},
         {180.5, 148, 119, 16},
         Rect{78, 169, 324, 16},
         {65.5, 232, 349, 37}},
        {"FsName tablet",
         kFsName,
         Pad,
         Landscape,
         {1024, 768},
         {0, 0, 1024, 100},
         {387, 100, 250, 250},
         {407, 345, 210, 34},
         Rect{229.5, 391, 565, 34},
         {217, 451, 590, 80}},
        {"FsPwd phone",
         kFsPwd,
         Phone,
         Landscape,
         {480, 320},
         {0, 0, 480, 62},
         {175, 62, 130, 130},
         {168, 187, 144, 19},
         std::nullopt,
         {112.5, 277, 255, 50}},
        {"FsPwd tablet",
         kFsPwd,
         Pad,
         Portrait,
         {768, 1024},
         {0, 0, 768, 100},
         {319, 100, 130, 130},
         {264, 250, 240, 80},
         std::nullopt,
         {89, 421, 590, 80}},
    };
    // useDevice runs before make(), so whatever the view reads from the device and status bar
    // while it is built matches the case; layoutIfNeeded then applies the frames read below.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useDevice(c.idiom, c.orientation);
        const auto view = c.make();
        view->setFrame(Rect({}, c.size));
        view->layoutIfNeeded();
        // The back button of the top bar is hidden on every success screen, on every device.
        EXPECT_TRUE(view->topView()->backBtn()->isHidden());
        EXPECT_TRUE(sameFrame(view->topView()->frame(), c.top));
        EXPECT_TRUE(sameFrame(view->logoImg()->frame(), c.logo));
        EXPECT_TRUE(sameFrame(view->tipSuccess()->frame(), c.tipSuccess));
        // An ASSERT ends the whole test on a mismatch, so the loop never reads the frame of a
        // tipSuggest the view lacks, or of an expected one the row lacks.
        ASSERT_EQ(view->tipSuggest() != nullptr, c.tipSuggest.has_value());
        if (c.tipSuggest) {
            EXPECT_TRUE(sameFrame(view->tipSuggest()->frame(), *c.tipSuggest));
        }
        EXPECT_TRUE(sameFrame(view->actionBtn()->frame(), c.button));
    }
}

// Picture names are paths relative to the bundle root, as pictureName gives them. BinDing on a
// phone chooses a different button picture for upside-down than for portrait, so upside-down does
// not count as portrait here.
TEST_F(SuccessScreensTest, PicturesFollowTheDeviceAndTheStatusBarAtCreation) {
    const struct {
        const char* name;
        MakeView make;
        UserInterfaceIdiom idiom;
        InterfaceOrientation atCreation;
        const char* logo;
        const char* button;
    } cases[] = {
        {"ChPwd phone", kChPwd, Phone, Landscape, "ZE_userImg.bundle/changePwdYes.png",
         "ZE_userImg.bundle/confirmBtn2.png"},
        {"ChPwd tablet", kChPwd, Pad, Portrait, "ZE_userImg_iPad.bundle/changePwdYes_iPad.png",
         "ZE_userImg_iPad.bundle/2.png"},
        {"BinDing phone portrait", kBinDing, Phone, Portrait, "ZE_userImg.bundle/bindingYes.png",
         "ZE_userImg.bundle/confirmBtn2.png"},
        {"BinDing phone upside down", kBinDing, Phone, InterfaceOrientation::PortraitUpsideDown,
         "ZE_userImg.bundle/bindingYes.png", "ZE_userImg.bundle/10.png"},
        {"BinDing tablet portrait", kBinDing, Pad, Portrait,
         "ZE_userImg_iPad.bundle/bindingYesiPad.png", "ZE_userImg_iPad.bundle/4.png"},
        {"BinDing tablet landscape", kBinDing, Pad, Landscape,
         "ZE_userImg_iPad.bundle/bindingYesiPad.png", "ZE_userImg_iPad.bundle/ipadwblue.png"},
        {"FsName tablet", kFsName, Pad, Landscape, "ZE_userImg_iPad.bundle/findYes_iPad.png",
         "ZE_userImg_iPad.bundle/2.png"},
        {"FsPwd phone", kFsPwd, Phone, Portrait, "ZE_userImg.bundle/changePwdYes.png",
         "ZE_userImg.bundle/confirmBtn2.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useDevice(c.idiom, c.atCreation);
        const auto view = c.make();
        // A later rotation changes no picture.
        ui::Application::shared().setStatusBarOrientation(c.atCreation == Portrait ? Landscape
                                                                                   : Portrait);
        // The frame is set after the status bar has been flipped, so a view that chose its
        // pictures on a resize would show the other orientation's pictures here.
        view->setFrame(Rect(0, 0, 480, 320));
        // pictureName gives "" for a missing image, so a view without a logo fails this check with
        // an empty name instead of crashing.
        EXPECT_EQ(pictureName(view->logoImg()->image()), c.logo);
        EXPECT_EQ(pictureName(view->actionBtn()->backgroundImageForState(ui::ControlState::Normal)),
                  c.button);
    }
}

// On a 320 x 480 phone, FsName's second line starts at 18 points. One 480 x 320 layout in between
// drops both lines to 17, and they stay at 17 when the view goes back to 320 x 480.
TEST_F(SuccessScreensTest, AWidePhoneLayoutShrinksTheUserNameSentLinesForGood) {
    const auto view = std::make_shared<FsNameView>();
    view->setFrame(Rect(0, 0, 320, 480));
    view->layoutIfNeeded();
    EXPECT_EQ(view->tipSuggest()->font().pointSize(), 18);
    EXPECT_EQ(view->tipSuggest()->text(), "手机号134-1234-1234上");
    view->setFrame(Rect(0, 0, 480, 320));
    view->layoutIfNeeded();
    view->setFrame(Rect(0, 0, 320, 480));
    view->layoutIfNeeded();
    EXPECT_EQ(view->tipSuccess()->font().pointSize(), 17);
    EXPECT_EQ(view->tipSuggest()->font().pointSize(), 17);
    // At 17 points the first line's seven characters measure 7 × 17 = 119, centred at (320 − 119)
    // / 2 = 100.5; at 18 points they would be 126 wide at x 97, as in the FsName phone tall row.
    EXPECT_TRUE(sameFrame(view->tipSuccess()->frame(), {100.5, 187, 119, 19}));
}

// ChPwd and FsPwd post NOTF_REVIEW and FsName posts NOTF_CLOSEVIEW, each without a dictionary,
// which Posted holds as a null object.
TEST_F(SuccessScreensTest, TheButtonsPostTheirNotification) {
    const struct {
        const char* name;
        std::function<std::shared_ptr<SuccessScreenViewController>()> make;
        const char* posted;
    } cases[] = {
        {"ChPwd", [] { return std::make_shared<ChPwdViewController>(); }, "NOTF_REVIEW"},
        {"FsPwd", [] { return std::make_shared<FsPwdViewController>(); }, "NOTF_REVIEW"},
        {"FsName", [] { return std::make_shared<FsNameViewController>(); }, "NOTF_CLOSEVIEW"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is made inside the loop, so each case's list starts empty and holds only
        // that case's posts.
        FacadeRecorder facade;
        auto screen = c.make();
        screen->view()->setFrame(Rect(0, 0, 320, 480));
        // view() is cast to SuccessScreenView to reach actionBtn. The cast is unchecked, so each
        // controller's view must be of that type.
        player.tap(*std::static_pointer_cast<SuccessScreenView>(screen->view())->actionBtn());
        EXPECT_EQ(facade.posted, (std::vector<Posted>{{c.posted, nullptr}}));
    }
}

// A plain controller is pushed between the root and the BinDing screen, so the tap has to pop two
// levels. Going back one screen would not pass.
TEST_F(SuccessScreensTest, ThePhoneBoundButtonRetitlesARootThatCanAndReturnsToIt) {
    const struct {
        const char* name;
        std::shared_ptr<ui::ViewController> root;
        std::vector<std::string> telStates;
    } cases[] = {
        {"account menu", std::make_shared<TelStateRoot>(), {"修改绑定手机"}},
        {"another root", std::make_shared<ui::ViewController>(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FacadeRecorder facade;
        auto navigation = std::make_shared<ui::NavigationController>(c.root);
        navigation->view()->setFrame(Rect(0, 0, 320, 480));
        navigation->pushViewController(std::make_shared<ui::ViewController>(), ui::Animated::Yes);
        auto screen = std::make_shared<BinDingSuccessViewController>();
        navigation->pushViewController(screen, ui::Animated::Yes);
        // This one tap drives both the pop and, when the root is a TelStateRoot, the setTelState
        // call.
        player.tap(*screen->bdView()->actionBtn());

        // Only the root is left, whatever kind of controller it is, and the last transition was
        // animated.
        EXPECT_EQ(navigation->viewControllers(),
                  (std::vector<std::shared_ptr<ui::ViewController>>{c.root}));
        EXPECT_EQ(navigation->lastTransitionAnimation(), ui::Animated::Yes);
        // Only a TelStateRoot keeps a list of titles; for a plain root this check is skipped.
        if (auto menu = std::dynamic_pointer_cast<TelStateRoot>(c.root)) {
            EXPECT_EQ(menu->telStates, c.telStates);
        }
        // Unlike the buttons of the other three screens, the BinDing button posts nothing to the
        // facade.
        EXPECT_TRUE(facade.posted.empty());
    }
}

}  // namespace
