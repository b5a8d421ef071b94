/*
 * Checks the sign-in screen built by ZEuser_LoadingView: the frames its layout gives each widget,
 * the pictures and fonts it picks when created, its texts and subview order, and what a tap on
 * empty space does. The fixture points the main bundle at the source tree's "resources" directory
 * for each test and puts the old root back afterwards. Every view comes from viewOn, which sets
 * the device class and status-bar orientation before the constructor runs, because the pictures
 * and fonts are fixed at creation. Layout tests then set the screen bounds, the quick-play
 * visibility, the number of saved names and the frame, and force a layout pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "libs/ZEuser/screens/ZEuser_LoadingView.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "tests/support/UiTest.h"

namespace {

using ui::InterfaceOrientation;
using ui::Rect;
using ui::UserInterfaceIdiom;

// Compares the four components one by one against a fixed tolerance, so sums such as 32.5 + 255
// that are not exact in binary still match. On failure it prints both rectangles after the label.
void expectNear(const Rect& actual, const Rect& expected, const std::string& what) {
    constexpr double kTolerance = 1e-9;
    // One EXPECT covers all four components, so a failure reports the whole rectangle instead of a
    // single coordinate.
    EXPECT_TRUE(std::abs(actual.x() - expected.x()) < kTolerance &&
                std::abs(actual.y() - expected.y()) < kTolerance &&
                std::abs(actual.width() - expected.width()) < kTolerance &&
                std::abs(actual.height() - expected.height()) < kTolerance)
        << what << ": " << actual << ", expected " << expected;
}

// The pictures come from the application's own bundle.
class SignInViewTest : public testing_support::UiTest {
protected:
    // Saves the bundle root while the object is built, so the destructor can restore it even if a
    // test fails partway.
    SignInViewTest() : previousRoot_(ns::Bundle::main().root()) {
        ns::Bundle::main().setRoot(std::filesystem::path(DIZUVODOVA_SOURCE_DIR) / "resources");
    }
    // Restores the saved root so other suites do not load pictures from this test's resource
    // directory.
    ~SignInViewTest() override { ns::Bundle::main().setRoot(previousRoot_); }

    // Sets the idiom and orientation before make_shared because the view reads them in its
    // constructor. Changing them later has no effect on a view that already exists.
    static std::shared_ptr<ZEuser_LoadingView> viewOn(UserInterfaceIdiom idiom,
                                                      InterfaceOrientation orientation) {
        ui::Device::current().setUserInterfaceIdiom(idiom);
        ui::Application::shared().setStatusBarOrientation(orientation);
        return std::make_shared<ZEuser_LoadingView>();
    }
    // Returns "(none)" for a null image, so a missing picture fails the string comparison instead
    // of dereferencing null. Otherwise it joins the enclosing directory and the file name, for
    // example "ZE_userImg.bundle/inputBg.png".
    static std::string pictureName(const std::shared_ptr<ui::Image>& image) {
        if (!image) return "(none)";
        return image->file().parent_path().filename().string() + "/" +
               image->file().filename().string();
    }

private:
    // Root that the main bundle had before the constructor changed it.
    std::filesystem::path previousRoot_;
};

// The eleven expected frames, in the order the test checks them. The two label frames are relative
// to their buttons.
struct SignInFrames {
    Rect top, name, list, shadow, password, forget, forgetLabel, reg, regLabel, login, quick;
};

// In every case the status bar stays Portrait, so portrait or landscape frames come from the
// frame's shape alone. The drop-down grows 45 points per saved name on phones (2 names give 90, 4
// give 135) and 75 on tablets (3 give 225). The shadow sits at the drop-down's bottom edge, 5
// points high on phones and 8 on tablets. Hiding quick play moves both bottom buttons down, for
// example from 348 to 390 for a 3.5-inch phone or from 467 to 605 for a landscape tablet.
TEST_F(SignInViewTest, FramesFollowDeviceClassAndShapeQuickPlayAndTheNumberOfNames) {
    const auto Phone = UserInterfaceIdiom::Phone;
    const auto Pad = UserInterfaceIdiom::Pad;
    // The first case uses a fractional frame (320.9 by 480.6) but still expects a 320-wide top bar
    // and whole-point positions.
    const struct {
        const char* what;
        UserInterfaceIdiom idiom;
        double screenHeight;
        Rect frame;
        bool quickPlayHidden;
        std::size_t names;
        SignInFrames expected;
    } cases[] = {
        {"phone portrait, 3.5-inch",
         Phone,
         480,
         {0, 0, 320.9, 480.6},
         false,
         0,
         {{0, 0, 320, 62},
          {32.5, 100, 255, 50},
          {30.5, 150, 259, 0},
          {30.5, 150, 259, 5},
          {32.5, 166, 255, 50},
          {32.5, 230.5, 76.5, 33},
          {0, 0, 127.5, 14},
          {211, 230.5, 76.5, 33},
          {0, 0, 76.5, 14},
          {32.5, 348, 255, 50},
          {32.5, 390, 255, 50}}},
        {"phone portrait, 3.5-inch, alone",
         Phone,
         480,
         {0, 0, 320, 480},
         true,
         2,
         {{0, 0, 320, 62},
          {32.5, 100, 255, 50},
          {30.5, 150, 259, 90},
          {30.5, 240, 259, 5},
          {32.5, 166, 255, 50},
          {32.5, 230.5, 76.5, 33},
          {0, 0, 127.5, 14},
          {211, 230.5, 76.5, 33},
          {0, 0, 76.5, 14},
          {32.5, 390, 255, 50},
          {32.5, 432, 255, 50}}},
        {"phone portrait, 4-inch",
         Phone,
         568,
         {0, 0, 320, 548},
         false,
         4,
         {{0, 0, 320, 62},
          {32.5, 100, 255, 50},
          {30.5, 150, 259, 135},
          {30.5, 285, 259, 5},
          {32.5, 166, 255, 50},
          {32.5, 230.5, 76.5, 33},
          {0, 0, 127.5, 14},
          {211, 230.5, 76.5, 33},
          {0, 0, 76.5, 14},
          {32.5, 396, 255, 50},
          {32.5, 438, 255, 50}}},
        {"phone portrait, 4-inch, alone",
         Phone,
         568,
         {0, 0, 320, 548},
         true,
         0,
         {{0, 0, 320, 62},
          {32.5, 100, 255, 50},
          {30.5, 150, 259, 0},
          {30.5, 150, 259, 5},
          {32.5, 166, 255, 50},
          {32.5, 230.5, 76.5, 33},
          {0, 0, 127.5, 14},
          {211, 230.5, 76.5, 33},
          {0, 0, 76.5, 14},
          {32.5, 438, 255, 50},
          {32.5, 480, 255, 50}}},
        {"phone landscape",
         Phone,
         480,
         {0, 0, 480, 320},
         false,
         1,
         {{0, 0, 480, 50},
          {65.5, 75, 349, 43},
          {65.5, 118, 349, 45},
          {65.5, 163, 349, 5},
          {65.5, 129, 349, 43},
          {65.5, 182, 104.7, 33},
          {0, 0, 104.7, 14},
          {309.8, 182, 104.7, 33},
          {0, 0, 104.7, 14},
          {65.25, 231.5, 349.5, 42},
          {65.25, 267.5, 349.5, 37}}},
        {"phone landscape, alone",
         Phone,
         568,
         {0, 0, 568, 320},
         true,
         0,
         {{0, 0, 568, 50},
          {109.5, 75, 349, 43},
          {109.5, 118, 349, 0},
          {109.5, 118, 349, 5},
          {109.5, 129, 349, 43},
          {109.5, 182, 104.7, 33},
          {0, 0, 104.7, 14},
          {353.8, 182, 104.7, 33},
          {0, 0, 104.7, 14},
          {109.25, 267.5, 349.5, 42},
          {109.25, 303.5, 349.5, 37}}},
        {"tablet portrait",
         Pad,
         1024,
         {0, 0, 768, 1024},
         false,
         3,
         {{0, 0, 768, 100},
          {88.25, 231.5, 591.5, 79.5},
          {88.25, 311, 591.5, 225},
          {88.25, 536, 591.5, 8},
          {88.25, 340, 591.5, 79.5},
          {88.25, 444, 177, 33},
          {8, 0, 177, 25},
          {502.75, 444, 177, 33},
          {0, 0, 169, 25},
          {89, 724, 590, 80},
          {89, 794, 590, 80}}},
        {"tablet portrait, alone",
         Pad,
         1024,
         {0, 0, 768, 1004},
         true,
         0,
         {{0, 0, 768, 100},
          {88.25, 231.5, 591.5, 79.5},
          {88.25, 311, 591.5, 0},
          {88.25, 311, 591.5, 8},
          {88.25, 340, 591.5, 79.5},
          {88.25, 444, 177, 33},
          {8, 0, 177, 25},
          {502.75, 444, 177, 33},
          {0, 0, 169, 25},
          {89, 774, 590, 80},
          {89, 844, 590, 80}}},
        {"tablet landscape",
         Pad,
         1024,
         {0, 0, 1024, 768},
         false,
         1,
         {{0, 0, 1024, 100},
          {120, 158, 784, 80},
          {120, 238, 784, 75},
          {120, 313, 784, 8},
          {120, 267, 784, 80},
          {120, 371.5, 177, 33},
          {8, 0, 177, 25},
          {727, 371.5, 177, 33},
          {0, 0, 169, 25},
          {120, 467, 784, 80},
          {120, 531, 784, 80}}},
        {"tablet landscape, alone",
         Pad,
         1024,
         {0, 0, 1024, 768},
         true,
         0,
         {{0, 0, 1024, 100},
          {120, 158, 784, 80},
          {120, 238, 784, 0},
          {120, 238, 784, 8},
          {120, 267, 784, 80},
          {120, 371.5, 177, 33},
          {8, 0, 177, 25},
          {727, 371.5, 177, 33},
          {0, 0, 169, 25},
          {120, 605, 784, 80},
          {120, 669, 784, 80}}},
    };
    // Each case builds a fresh view, so nothing carries over from the previous layout.
    for (const auto& c : cases) {
        // The screen width is 320 for phones and 768 for tablets. Only the height changes between
        // cases, to tell the 3.5-inch phone from the 4-inch one.
        ui::Screen::main().setBounds(Rect(0, 0, c.idiom == Phone ? 320 : 768, c.screenHeight));
        auto view = viewOn(c.idiom, InterfaceOrientation::Portrait);
        view->quickPlayActionBtn()->setHidden(c.quickPlayHidden);
        // Fills the list with the case's count of identical entries. Only the count matters for
        // the drop-down's height.
        view->userNameList()->userNameArray().assign(c.names, "name");
        // The frame is set after the widgets' state, so the one layout pass below sees the final
        // name count and quick-play visibility.
        view->setFrame(c.frame);
        view->layoutIfNeeded();

        const std::string what = c.what;
        const auto& e = c.expected;
        // The top bar is taken as the view's first subview. No accessor is used for it.
        expectNear(view->subviews().front()->frame(), e.top, what + " top bar");
        expectNear(view->userNameField()->frame(), e.name, what + " name");
        expectNear(view->userNameList()->view()->frame(), e.list, what + " drop-down");
        expectNear(view->shadowImg()->frame(), e.shadow, what + " shadow");
        expectNear(view->passwordField()->frame(), e.password, what + " password");
        expectNear(view->forgetPasswordBtn()->frame(), e.forget, what + " forget");
        // The label is the button's last subview, and its frame is relative to the button.
        expectNear(view->forgetPasswordBtn()->subviews().back()->frame(), e.forgetLabel,
                   what + " forget label");
        expectNear(view->registerBtn()->frame(), e.reg, what + " register");
        expectNear(view->registerBtn()->subviews().back()->frame(), e.regLabel,
                   what + " register label");
        expectNear(view->loadingActionBtn()->frame(), e.login, what + " login");
        expectNear(view->quickPlayActionBtn()->frame(), e.quick, what + " quick play");
        // Both tip overlays must cover the whole view in every case.
        EXPECT_EQ(view->mandatoryTip()->frame(), view->bounds()) << what;
        EXPECT_EQ(view->changeTip()->frame(), view->bounds()) << what;
        // The layout leaves every widget's visibility alone.
        EXPECT_EQ(view->quickPlayActionBtn()->isHidden(), c.quickPlayHidden) << what;
        // The drop-down stays hidden after layout even when names exist. Only user action may open
        // it.
        EXPECT_TRUE(view->userNameList()->view()->isHidden()) << what;
    }
}

// Pictures depend on both the idiom and the status-bar orientation. Phone portrait and landscape
// use different file sets, and tablet upside-down uses the "ipadw" set. Only phone login
// backgrounds are stretchable. Fonts depend on the idiom alone: 13/18 points on phones and 24/28
// on tablets.
TEST_F(SignInViewTest, PicturesAndFontsAreChosenAtCreationByDeviceClassAndStatusBar) {
    const struct {
        UserInterfaceIdiom idiom;
        InterfaceOrientation orientation;
        std::string field, login, quick, lone, shadow;
        bool stretched;
        double fieldFont, buttonFont;
    } cases[] = {
        {UserInterfaceIdiom::Phone, InterfaceOrientation::Portrait, "ZE_userImg.bundle/inputBg.png",
         "ZE_userImg.bundle/confirmBtn.png", "ZE_userImg.bundle/quickBtn.png",
         "ZE_userImg.bundle/confirmBtn2.png", "ZE_userImg.bundle/listShadow.png", true, 13, 18},
        {UserInterfaceIdiom::Phone, InterfaceOrientation::LandscapeRight, "ZE_userImg.bundle/8.png",
         "ZE_userImg.bundle/20.png", "ZE_userImg.bundle/21.png", "ZE_userImg.bundle/10.png",
         "ZE_userImg.bundle/listShadow.png", true, 13, 18},
        {UserInterfaceIdiom::Pad, InterfaceOrientation::Portrait, "ZE_userImg_iPad.bundle/6.png",
         "ZE_userImg_iPad.bundle/2.png", "ZE_userImg_iPad.bundle/1.png",
         "ZE_userImg_iPad.bundle/4.png", "ZE_userImg_iPad.bundle/listShadow_iPad.png", false, 24,
         28},
        {UserInterfaceIdiom::Pad, InterfaceOrientation::PortraitUpsideDown,
         "ZE_userImg_iPad.bundle/ipadwinput.png", "ZE_userImg_iPad.bundle/ipadwblue2.png",
         "ZE_userImg_iPad.bundle/ipadwgreen.png", "ZE_userImg_iPad.bundle/ipadwblue.png",
         "ZE_userImg_iPad.bundle/listShadow_iPad.png", false, 24, 28},
    };
    // The views here are never laid out. Everything checked is fixed by the constructor.
    for (const auto& c : cases) {
        auto view = viewOn(c.idiom, c.orientation);
        // The orientation's numeric value labels failures, since the idioms repeat across cases.
        const std::string what = std::to_string(static_cast<int>(c.orientation));
        // The login background is fetched once and used twice: for its file and for its
        // stretchability.
        const auto login =
            view->loadingActionBtn()->backgroundImageForState(ui::ControlState::Normal);
        // The name and password fields must share one background picture.
        EXPECT_EQ(pictureName(view->userNameField()->bgimage()->image()), c.field) << what;
        EXPECT_EQ(pictureName(view->passwordField()->bgimage()->image()), c.field) << what;
        EXPECT_EQ(pictureName(login), c.login) << what;
        // A null image counts as not stretched, so a missing picture fails this check only when
        // stretching is expected.
        EXPECT_EQ(login && login->isStretchable(), c.stretched) << what;
        EXPECT_EQ(pictureName(view->quickPlayActionBtn()->backgroundImageForState(
                      ui::ControlState::Normal)),
                  c.quick)
            << what;
        // The picture the login button would take when it stands alone is created up front, even
        // though no layout here shows it.
        EXPECT_EQ(pictureName(view->loneLoginButtonPicture()), c.lone) << what;
        EXPECT_EQ(pictureName(view->shadowImg()->image()), c.shadow) << what;
        EXPECT_EQ(view->userNameField()->textField()->font().pointSize(), c.fieldFont) << what;
        EXPECT_EQ(view->loadingActionBtn()->titleLabel()->font().pointSize(), c.buttonFont) << what;
        EXPECT_EQ(view->quickPlayActionBtn()->titleLabel()->font().pointSize(), c.buttonFont)
            << what;
    }
    // A tablet held upside-down takes the landscape pictures but, being taller than wide, the
    // portrait frames.
    auto upsideDown = viewOn(UserInterfaceIdiom::Pad, InterfaceOrientation::PortraitUpsideDown);
    // A 768-by-1024 frame is taller than wide, so portrait geometry applies despite the
    // upside-down status bar.
    upsideDown->setFrame(Rect(0, 0, 768, 1024));
    upsideDown->layoutIfNeeded();
    EXPECT_EQ(upsideDown->userNameField()->frame(), Rect(88.25, 231.5, 591.5, 79.5));
}

// Only a phone in portrait is checked. The texts and the subview order do not depend on the
// layout.
TEST_F(SignInViewTest, TheScreenCarriesItsTextsAndWidgetsInDrawingOrder) {
    auto view = viewOn(UserInterfaceIdiom::Phone, InterfaceOrientation::Portrait);
    // The exact titles include the space inside the login title.
    EXPECT_EQ(view->loadingActionBtn()->titleForState(ui::ControlState::Normal), "登 录");
    EXPECT_EQ(view->quickPlayActionBtn()->titleForState(ui::ControlState::Normal), "快速试玩");
    // The labels are found as each button's last subview. A failed cast gives null, which stops
    // the test at the ASSERT.
    const auto forgetLabel =
        std::dynamic_pointer_cast<ui::Label>(view->forgetPasswordBtn()->subviews().back());
    const auto registerLabel =
        std::dynamic_pointer_cast<ui::Label>(view->registerBtn()->subviews().back());
    ASSERT_TRUE(forgetLabel && registerLabel);
    EXPECT_EQ(forgetLabel->text(), "忘记账号密码");
    EXPECT_EQ(forgetLabel->textAlignment(), ui::TextAlignment::Left);
    EXPECT_EQ(registerLabel->text(), "注册用户");
    EXPECT_EQ(registerLabel->textAlignment(), ui::TextAlignment::Right);
    EXPECT_EQ(view->userNameField()->textField()->placeholder(), "用户名/手机号");
    EXPECT_EQ(view->passwordField()->textField()->placeholder(), "请输入密码");
    EXPECT_TRUE(view->passwordField()->textField()->isSecureTextEntry());
    EXPECT_FALSE(view->userNameField()->textField()->isSecureTextEntry());

    const auto& subviews = view->subviews();
    // Asserting the count first keeps the indexed reads below in bounds.
    ASSERT_EQ(subviews.size(), 12u);
    EXPECT_EQ(subviews[1], view->userNameField());
    // The drop-down sits at index 7, so it draws above the fields and buttons before it. The three
    // tips come last, so they cover everything.
    EXPECT_EQ(subviews[7], view->userNameList()->view());
    EXPECT_EQ(subviews[9], view->tip());
    EXPECT_EQ(subviews[10], view->mandatoryTip());
    EXPECT_EQ(subviews[11], view->changeTip());
    // All five of these widgets start hidden.
    EXPECT_TRUE(view->userNameList()->view()->isHidden());
    EXPECT_TRUE(view->shadowImg()->isHidden());
    EXPECT_TRUE(view->mandatoryTip()->isHidden());
    EXPECT_TRUE(view->changeTip()->isHidden());
    EXPECT_TRUE(view->tip()->isHidden());
}

// Opens the drop-down and shadow by hand and gives the name field focus, so one tap can show that
// all three states are cleared.
TEST_F(SignInViewTest, ATouchOnEmptySpaceEndsEditingAndClosesTheDropDown) {
    auto view = viewOn(UserInterfaceIdiom::Phone, InterfaceOrientation::Portrait);
    view->setFrame(Rect(0, 0, 320, 480));
    view->userNameList()->view()->setHidden(false);
    view->shadowImg()->setHidden(false);
    ASSERT_TRUE(view->userNameField()->textField()->becomeFirstResponder());

    // The point (5, 300) lies to the left of every widget in the 320-by-480 layout, so the hit
    // test returns the view itself.
    EXPECT_EQ(player.tapAt(*view, {5, 300}), view);
    EXPECT_FALSE(view->userNameField()->textField()->isFirstResponder());
    EXPECT_TRUE(view->userNameList()->view()->isHidden());
    EXPECT_TRUE(view->shadowImg()->isHidden());
}

}  // namespace
