/*
 * Tests an overlay that sizes its box from a device-specific background picture, centres the box
 * in its superview, and places a spinner and a label according to its mode. Each test builds a
 * screen view, adds an overlay through overlayOn so layout has already run, then calls show, hide,
 * hideAfter and changeMode while advancing the fixture's player. Fade timing is read back as the
 * shared Animator's last recorded alpha duration for the overlay. Later tests check that a newer
 * show wins over an older hide or timer, and that a pending hide does not keep a destroyed overlay
 * alive.
 */
#include "libs/ZEuser/widgets/CustomAlertView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "tests/ZEuser/widgets/PictureBundleFixture.h"

namespace {

using ui::Rect;
using ui::UserInterfaceIdiom;

class CustomAlertViewTest : public widgets_testing::PictureBundleFixture {
protected:
    // Both pictures are written before any overlay is built. The phone picture, halved, gives the
    // 200 x 130 box used in the phone layout rows.
    CustomAlertViewTest() {
        writePicture("ZE_userImg.bundle/alertBg.png", 400, 260);
        // Halved and cut to 280 x 180.
        writePicture("ZE_userImg_iPad.bundle/alertBg_iPad.png", 561, 361);
    }

    // Each call replaces the screen with a fresh view of the given size, so frame checks see the
    // overlay already centred in that screen. Keeping screen as a member keeps the overlay's
    // superview alive for the rest of the test.
    std::shared_ptr<CustomAlertView> overlayOn(ui::Size screenSize) {
        screen = std::make_shared<ui::View>(Rect({}, screenSize));
        auto overlay = std::make_shared<CustomAlertView>();
        screen->addSubview(overlay);
        overlay->layoutIfNeeded();
        return overlay;
    }
    std::shared_ptr<CustomAlertView> phoneOverlay() { return overlayOn({480, 320}); }

    // Gives -1 when no alpha animation was recorded for the view, so a missing fade fails the 0.3
    // comparison instead of throwing.
    static double alphaDuration(const ui::View& view) {
        return ui::Animator::shared().lastDuration(view, "alpha").value_or(-1);
    }

    std::shared_ptr<ui::View> screen;
};

TEST_F(CustomAlertViewTest, BoxSpinnerAndLabelFollowDeviceModeAndSuperview) {
    // Worked phone landscape row: the box x is (480 − 200) / 2 = 140 and its y is (320 − 130) / 2
    // = 95. The spinner x is (200 − 28) / 2 = 86. The busy label is 200 − 2 × 20 = 160 wide, and
    // the text-only label is centred at (130 − 40) / 2 = 45. Mode 7 is laid out exactly like mode
    // 0. On a tablet the box x is (1024 − 280) / 2 = 372.
    const struct {
        UserInterfaceIdiom idiom;
        ui::Size screen;
        int mode;
        Rect box;
        Rect spinner;
        Rect label;
    } cases[] = {
        {UserInterfaceIdiom::Phone, {480, 320}, 1, {140, 95, 200, 130}, {86, 27.5, 28, 28},
         {20, 87.5, 160, 15}},
        {UserInterfaceIdiom::Phone, {320, 480}, 1, {60, 175, 200, 130}, {86, 27.5, 28, 28},
         {20, 87.5, 160, 15}},
        // Text only: the label is centred; the spinner keeps its busy place.
        {UserInterfaceIdiom::Phone, {480, 320}, 0, {140, 95, 200, 130}, {86, 27.5, 28, 28},
         {20, 45, 160, 40}},
        {UserInterfaceIdiom::Phone, {320, 480}, 7, {60, 175, 200, 130}, {86, 27.5, 28, 28},
         {20, 45, 160, 40}},
        {UserInterfaceIdiom::Pad, {1024, 768}, 1, {372, 294, 280, 180},
         {118.75, 44.5, 42.5, 42.5}, {28, 111.5, 224, 50}},
        {UserInterfaceIdiom::Pad, {768, 1024}, 1, {244, 422, 280, 180},
         {118.75, 44.5, 42.5, 42.5}, {28, 111.5, 224, 50}},
        {UserInterfaceIdiom::Pad, {1024, 768}, 0, {372, 294, 280, 180},
         {118.75, 44.5, 42.5, 42.5}, {28, 50, 224, 80}},
        {UserInterfaceIdiom::Pad, {768, 1024}, 0, {244, 422, 280, 180},
         {118.75, 44.5, 42.5, 42.5}, {28, 50, 224, 80}},
    };
    for (const auto& c : cases) {
        useDevice(c.idiom);
        auto overlay = overlayOn(c.screen);
        // Switching to busy first gives every case the same starting mode, so the text-only rows
        // test a real switch away from busy.
        overlay->changeMode(1);
        overlay->changeMode(c.mode);
        EXPECT_EQ(overlay->frame(), c.box) << c.screen << " mode " << c.mode;
        EXPECT_EQ(overlay->aiView()->frame(), c.spinner) << c.screen << " mode " << c.mode;
        EXPECT_EQ(overlay->titleLabel()->frame(), c.label) << c.screen << " mode " << c.mode;
    }
}

// The overlay is built with no superview, so these checks cover only what construction sets up. It
// starts transparent and ignores touches, and the pass-through test relies on that.
TEST_F(CustomAlertViewTest, PictureFontAndStartingStateFollowTheDeviceClass) {
    const struct {
        UserInterfaceIdiom idiom;
        const char* picture;
        double fontSize;
    } cases[] = {
        {UserInterfaceIdiom::Phone, "ZE_userImg.bundle/alertBg.png", 13},
        {UserInterfaceIdiom::Pad, "ZE_userImg_iPad.bundle/alertBg_iPad.png", 24},
    };
    for (const auto& c : cases) {
        useDevice(c.idiom);
        CustomAlertView overlay;
        ASSERT_NE(overlay.image(), nullptr) << c.picture;
        EXPECT_TRUE(overlay.image()->file().string().ends_with(c.picture))
            << overlay.image()->file();
        EXPECT_EQ(overlay.titleLabel()->font(), ui::Font::systemFont(c.fontSize));
        EXPECT_EQ(overlay.titleLabel()->numberOfLines(), 3);
        EXPECT_EQ(overlay.alpha(), 0);
        EXPECT_EQ(overlay.mode(), CustomAlertView::kBusyMode);
        EXPECT_FALSE(overlay.isUserInteractionEnabled());
        EXPECT_EQ(overlay.aiView()->style(), ui::ActivityIndicatorViewStyle::WhiteLarge);
    }
}

// With the picture gone the box has zero size but is still centred at (240, 160). The spinner
// keeps its fixed y of 27.5 and centres to x = (0 − 28) / 2 = −14. The label stays 42.5 above the
// box bottom: 0 − 42.5 = −42.5, as 130 − 42.5 = 87.5 in the normal case.
TEST_F(CustomAlertViewTest, WithoutItsPictureTheBoxIsAnEmptyPointAtTheCentre) {
    std::filesystem::remove(ns::Bundle::main().root() / "ZE_userImg.bundle/alertBg.png");
    auto overlay = phoneOverlay();
    EXPECT_EQ(overlay->frame(), Rect(240, 160, 0, 0));
    EXPECT_EQ(overlay->aiView()->frame(), Rect(-14, 27.5, 28, 28));
    EXPECT_EQ(overlay->titleLabel()->frame(), Rect(0, -42.5, 0, 15));
}

// show sets alpha to 1 at once, records a 0.3 fade and starts the spinner. hide stops the spinner
// immediately but only drops alpha to 0.02. Alpha reaches 0 when the 0.3 fade completes, as the
// 0.29 and 0.01 steps show.
TEST_F(CustomAlertViewTest, ShowFadesInWithTheSpinnerAndHideFadesOutThenClears) {
    auto overlay = phoneOverlay();
    overlay->setTitleStr("登录中...");
    overlay->show();
    EXPECT_EQ(overlay->alpha(), 1);
    EXPECT_EQ(alphaDuration(*overlay), 0.3);
    EXPECT_TRUE(overlay->aiView()->isAnimating());
    EXPECT_FALSE(overlay->aiView()->isHidden());
    EXPECT_EQ(overlay->aiView()->alpha(), 1);
    EXPECT_EQ(overlay->titleLabel()->text(), "登录中...");
    player.advance(0.3);

    overlay->hide();
    EXPECT_FALSE(overlay->aiView()->isAnimating()) << "the spinner stops at once";
    EXPECT_EQ(overlay->alpha(), 0.02);
    EXPECT_EQ(alphaDuration(*overlay), 0.3);
    player.advance(0.29);
    EXPECT_EQ(overlay->alpha(), 0.02);
    player.advance(0.01);
    EXPECT_EQ(overlay->alpha(), 0);
}

// A hide on an overlay that was never shown takes the same two-step path, so alpha briefly goes
// from 0 to 0.02 before it ends at 0.
TEST_F(CustomAlertViewTest, HideOfAnInvisibleOverlayEndsInvisible) {
    auto overlay = phoneOverlay();
    overlay->hide();
    EXPECT_EQ(overlay->alpha(), 0.02);
    player.advance(0.3);
    EXPECT_EQ(overlay->alpha(), 0);
}

TEST_F(CustomAlertViewTest, AFadeOutCutShortByANewerShowLeavesTheOverlayShown) {
    // Cuts of 0, 0.1 and 0.29 all come before the 0.3 fade-out ends. The old hide's completion
    // therefore fires after the new show, and it must not clear the overlay.
    for (double cutAfter : {0.0, 0.1, 0.29}) {
        auto overlay = phoneOverlay();
        overlay->show();
        player.advance(0.3);
        overlay->hide();
        player.advance(cutAfter);
        overlay->show();
        player.advance(1);
        EXPECT_EQ(overlay->alpha(), 1) << "cut after " << cutAfter;
        EXPECT_TRUE(overlay->aiView()->isAnimating()) << "cut after " << cutAfter;

        overlay->hide();
        player.advance(0.3);
        EXPECT_EQ(overlay->alpha(), 0) << "a later hide still clears it";
    }
}

// In message mode, show fades the spinner to alpha 0 and does not start it.
TEST_F(CustomAlertViewTest, TextOnlyModeHidesTheSpinnerWithoutStoppingIt) {
    auto overlay = phoneOverlay();
    overlay->changeMode(CustomAlertView::kMessageMode);
    overlay->show();
    EXPECT_EQ(overlay->aiView()->alpha(), 0);
    EXPECT_FALSE(overlay->aiView()->isAnimating()) << "not started for a message";

    // A message over a busy box: the label moves at once, the spinner turns on unseen.
    overlay->changeMode(CustomAlertView::kBusyMode);
    overlay->show();
    overlay->changeMode(CustomAlertView::kMessageMode);
    EXPECT_EQ(overlay->titleLabel()->frame(), Rect(20, 45, 160, 40));
    EXPECT_EQ(overlay->aiView()->alpha(), 1) << "opaque until the next show";
    // Only the next show applies message mode to the spinner. The spinner turns transparent but
    // keeps the animation the busy show started, and hide then stops it.
    overlay->show();
    EXPECT_EQ(overlay->aiView()->alpha(), 0);
    EXPECT_TRUE(overlay->aiView()->isAnimating());
    overlay->hide();
    EXPECT_FALSE(overlay->aiView()->isAnimating());
}

TEST_F(CustomAlertViewTest, TwoSecondMessageHidesUnlessANewerShowCameFirst) {
    auto overlay = phoneOverlay();
    overlay->changeMode(CustomAlertView::kMessageMode);
    overlay->setTitleStr("密码错误，请重新输入！");
    overlay->show();
    // The 0.3 fade-out starts at exactly 2 seconds, so alpha is still 1 at 1.99 and 0.02 at 2.0.
    overlay->hideAfter(2.0);
    player.advance(1.99);
    EXPECT_EQ(overlay->alpha(), 1);
    player.advance(0.01);
    EXPECT_EQ(overlay->alpha(), 0.02);
    player.advance(0.3);
    EXPECT_EQ(overlay->alpha(), 0);

    overlay->show();
    overlay->hideAfter(2.0);
    player.advance(1.5);
    overlay->changeMode(CustomAlertView::kBusyMode);
    // This newer show makes the older message's timer do nothing when it fires at 2 seconds.
    overlay->show();  // a request starts while the message shows
    player.advance(5);
    EXPECT_EQ(overlay->alpha(), 1) << "the older message's timer leaves the busy box";
    EXPECT_TRUE(overlay->aiView()->isAnimating());

    overlay->hideAfter(2.0);
    const std::weak_ptr<CustomAlertView> destroyed = overlay;
    // Both the screen and the local pointer are released so that nothing else owns the overlay.
    // The weak pointer then shows that the scheduled hide held no strong reference.
    screen.reset();
    overlay.reset();
    EXPECT_TRUE(destroyed.expired()) << "a pending hide keeps no overlay alive";
    player.advance(3);
    EXPECT_FALSE(ns::RunLoop::main().nextTimerDue()) << "the destroyed overlay's hide was dropped";
}

// The overlay covers the tap point (240, 160) but has touches disabled, so the hit test falls
// through to the button inserted beneath it.
TEST_F(CustomAlertViewTest, TouchesPassThroughToTheScreenBelow) {
    auto overlay = phoneOverlay();
    auto below = std::make_shared<ui::Button>(Rect(0, 0, 480, 320));
    int taps = 0;
    below->addTarget(this, [&taps](ui::Control&) { ++taps; }, ui::ControlEvent::TouchUpInside);
    screen->insertSubview(below, 0);
    overlay->show();
    EXPECT_EQ(player.tapAt(*screen, {240, 160}), below);
    EXPECT_EQ(taps, 1);
}

}  // namespace
