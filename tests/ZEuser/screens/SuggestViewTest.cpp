/*
 * Tests SuggestView, the registration-success layout. The frames of its bar, picture, two labels
 * and two buttons follow from the device idiom, the view's own size and the main screen's height.
 * The tests also check which pictures and font sizes it picks, and its fixed texts, colours and
 * subview order. The idiom and status-bar orientation are global settings, so each case sets them
 * before building a view. The fixture points the bundle at the application's resources so picture
 * names resolve.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libs/ZEuser/screens/SuggestView.h"
#include "platform/ui/Screen.h"
#include "tests/ZEuser/screens/ScreenLooks.h"

namespace {

using screens_testing::pictureName;
using screens_testing::useDevice;
using ui::InterfaceOrientation;
using ui::Rect;
using ui::UserInterfaceIdiom;

// Adds nothing to ApplicationPicturesTest; the name only groups these tests.
class SuggestViewTest : public screens_testing::ApplicationPicturesTest {};

// The success label "注册已成功!" is 6 characters: 108 points wide at 18 points and 180 at 30 with
// the tests' text measurer.
TEST_F(SuggestViewTest, FramesFollowTheDeviceClassAndTheViewsOwnSize) {
    struct Case {
        UserInterfaceIdiom idiom;
        ui::Size size;
        double screenHeight;
        Rect bar, picture, success, suggestion, bind, login;
    };
    // In the two taller phone cases the picture's top sits 1.3 bar heights down, so the expected y
    // is computed the same way instead of being written as a literal.
    const double pictureY = 62 * 1.3;  // 80.6 as the machine reckons it
    // Everything is centred horizontally. Phone portrait: picture x 95 = (320-130)/2 and buttons x
    // 32.5 = (320-255)/2. The first two cases differ only in screen height, 568 against 480, and
    // only the button y values move. In the 480.5-wide case, centring uses 480: picture
    // (480-107)/2 = 186.5 and buttons (480-349.5)/2 = 65.25. Pad portrait: picture (768-250)/2 =
    // 259.
    const Case cases[] = {
        {UserInterfaceIdiom::Phone,
         {320, 416},
         568,
         {0, 0, 320, 62},
         {95, pictureY, 130, 130},
         {106, pictureY + 125, 108, 19},
         {45, pictureY + 156, 230, 33},
         {32.5, 264, 255, 50},
         {32.5, 307, 255, 50}},
        {UserInterfaceIdiom::Phone,
         {320, 416},
         480,
         {0, 0, 320, 62},
         {95, pictureY, 130, 130},
         {106, pictureY + 125, 108, 19},
         {45, pictureY + 156, 230, 33},
         {32.5, 284, 255, 50},
         {32.5, 327, 255, 50}},
        // Placed as if 299 wide, but 399 wide.
        {UserInterfaceIdiom::Phone,
         {480.5, 320.5},
         480,
         {0, 0, 480, 50},
         {186.5, 50, 107, 107},
         {186, 157, 108, 16},
         {90.5, 183, 399, 14},
         {65.25, 231.5, 349.5, 42},
         {65.25, 267.5, 349.5, 37}},
        {UserInterfaceIdiom::Pad,
         {768, 1024},
         1024,
         {0, 0, 768, 100},
         {259, 160, 250, 250},
         {294, 405, 180, 34},
         {101.5, 451, 565, 60},
         {88.25, 714.5, 591.5, 79.5},
         {88.25, 785, 591.5, 79.5}},
        {UserInterfaceIdiom::Pad,
         {1024, 700},
         1024,
         {0, 0, 1024, 100},
         {387, 100, 250, 250},
         {422, 345, 180, 34},
         {132.5, 391, 759, 60},
         {120, 477, 784, 80},
         {120, 548, 784, 80}},
    };
    // The idiom and the main screen's bounds are set before the view is created and laid out.
    // Setting the frame and calling layoutIfNeeded forces the layout that is checked.
    for (const auto& c : cases) {
        useDevice(c.idiom, InterfaceOrientation::Portrait);
        ui::Screen::main().setBounds(Rect(0, 0, 320, c.screenHeight));
        auto view = std::make_shared<SuggestView>();
        view->setFrame(Rect({}, c.size));
        view->layoutIfNeeded();
        EXPECT_EQ(view->topView()->frame(), c.bar) << c.size;
        EXPECT_EQ(view->logoImg()->frame(), c.picture) << c.size;
        EXPECT_EQ(view->tipSuccess()->frame(), c.success) << c.size;
        EXPECT_EQ(view->tipSuggest()->frame(), c.suggestion) << c.size;
        // The button checks also print the screen height, the only input that separates the first
        // two cases.
        EXPECT_EQ(view->binDingBtn()->frame(), c.bind) << c.size << " on " << c.screenHeight;
        EXPECT_EQ(view->loginBtn()->frame(), c.login) << c.size << " on " << c.screenHeight;
    }
}

// Each view is created under one idiom and orientation, then the status bar turns to LandscapeLeft
// before the frame is set. The expected pictures and fonts follow the orientation at creation
// only. On a phone, landscape picks other button pictures and an 11-point suggestion font instead
// of 13. On a pad, PortraitUpsideDown picks other button pictures than Portrait but keeps the same
// fonts.
TEST_F(SuggestViewTest, PicturesAndFontsAreChosenAtCreationAndKeptWhenTheDeviceTurns) {
    const struct {
        UserInterfaceIdiom idiom;
        InterfaceOrientation statusBar;
        std::string picture, bind, login;
        double successFont, suggestionFont, buttonFont;
    } cases[] = {
        {UserInterfaceIdiom::Phone, InterfaceOrientation::Portrait,
         "ZE_userImg.bundle/registerYes.png", "ZE_userImg.bundle/registerBtn.png",
         "ZE_userImg.bundle/confirmBtn2.png", 18, 13, 18},
        {UserInterfaceIdiom::Phone, InterfaceOrientation::LandscapeRight,
         "ZE_userImg.bundle/registerYes.png", "ZE_userImg.bundle/19.png",
         "ZE_userImg.bundle/10.png", 18, 11, 18},
        {UserInterfaceIdiom::Pad, InterfaceOrientation::Portrait,
         "ZE_userImg_iPad.bundle/registerYes_iPad.png", "ZE_userImg_iPad.bundle/3.png",
         "ZE_userImg_iPad.bundle/4.png", 30, 24, 28},
        {UserInterfaceIdiom::Pad, InterfaceOrientation::PortraitUpsideDown,
         "ZE_userImg_iPad.bundle/registerYes_iPad.png", "ZE_userImg_iPad.bundle/ipadwred2.png",
         "ZE_userImg_iPad.bundle/ipadwblue.png", 30, 24, 28},
    };
    for (const auto& c : cases) {
        useDevice(c.idiom, c.statusBar);
        auto view = std::make_shared<SuggestView>();
        // This turn happens after construction, and none of the choices below may follow it.
        useDevice(c.idiom, InterfaceOrientation::LandscapeLeft);
        view->setFrame(Rect(0, 0, 320, 480));
        EXPECT_EQ(pictureName(view->logoImg()->image()), c.picture);
        EXPECT_EQ(
            pictureName(view->binDingBtn()->backgroundImageForState(ui::ControlState::Normal)),
            c.bind);
        EXPECT_EQ(pictureName(view->loginBtn()->backgroundImageForState(ui::ControlState::Normal)),
                  c.login);
        EXPECT_EQ(view->tipSuccess()->font().pointSize(), c.successFont) << c.picture;
        EXPECT_EQ(view->tipSuggest()->font().pointSize(), c.suggestionFont) << c.bind;
        EXPECT_EQ(view->binDingBtn()->titleLabel()->font().pointSize(), c.buttonFont);
        EXPECT_EQ(view->loginBtn()->titleLabel()->font().pointSize(), c.buttonFont);
    }
}

// Checks everything that is fixed at construction, before any frame is set. The hidden back button
// in the bar is what leaves the screen with no way back.
TEST_F(SuggestViewTest, TheScreenIsBuiltWithItsTextsAndNoWayBack) {
    auto view = std::make_shared<SuggestView>();
    const auto grey = ui::Color::rgb255(50, 50, 50, 1);
    EXPECT_EQ(view->backgroundColor(), ui::Color::rgb255(236, 236, 236, 1));
    EXPECT_TRUE(view->topView()->backBtn()->isHidden());
    EXPECT_EQ(view->tipSuccess()->text(), "注册已成功!");
    EXPECT_EQ(view->tipSuccess()->textColor(), grey);
    EXPECT_EQ(view->tipSuggest()->text(),
              "您的账号安全级别较低,是否立即绑定手机号用户找回账号密码.");
    EXPECT_EQ(view->tipSuggest()->textColor(), grey);
    EXPECT_EQ(view->tipSuggest()->numberOfLines(), 2);
    EXPECT_EQ(view->tipSuggest()->textAlignment(), ui::TextAlignment::Left);
    // Both buttons get a white title in the normal state, with the title given here.
    for (const auto& [button, title] :
         {std::pair{view->binDingBtn(), "立即绑定"}, std::pair{view->loginBtn(), "下次再说"}}) {
        EXPECT_EQ(button->titleForState(ui::ControlState::Normal), title);
        EXPECT_EQ(button->titleColorForState(ui::ControlState::Normal), ui::Color::white(1));
    }
    const std::vector<std::shared_ptr<ui::View>> order{view->topView(),    view->logoImg(),
                                                       view->tipSuccess(), view->tipSuggest(),
                                                       view->binDingBtn(), view->loginBtn()};
    // The comparison checks the order of the subviews as well as which views are there.
    EXPECT_EQ(view->subviews(), order);
}

}  // namespace
