/*
 * Checks the top bar of the account screens: how the logo and title are centred as one group for
 * each device class and orientation. It also checks which background picture the bar chooses at
 * creation and keeps after the device turns, and that the back button takes taps only once a
 * screen unhides it. A fixed-advance text measurer makes title widths predictable. The accessors
 * read the title, logo and arrow by their positions among subviews.
 */
#include "libs/ZEuser/widgets/CustomTopView.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/FixedAdvanceTextMeasurer.h"
#include "platform/ui/TextMeasurer.h"
#include "tests/ZEuser/widgets/WidgetPictures.h"

namespace {

using ui::InterfaceOrientation;
using ui::Rect;
using ui::UserInterfaceIdiom;

class CustomTopViewTest : public WidgetPictures {
protected:
    // Each character advances three quarters of the font size, so a five-character title is
    // 67.5 wide on a phone (18 points) and 112.5 on a tablet (30 points).
    CustomTopViewTest() {
        // Replaces the shared measurer, so each title width below is character count times 0.75
        // times font size, then truncated.
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedAdvanceTextMeasurer>(0.75));
    }

    // Title, logo, back button, and the arrow inside the back button.
    static const std::shared_ptr<ui::View>& title(const CustomTopView& bar) {
        return bar.subviews()[0];
    }
    static const std::shared_ptr<ui::View>& logo(const CustomTopView& bar) {
        return bar.subviews()[1];
    }
    static const std::shared_ptr<ui::View>& arrow(const CustomTopView& bar) {
        // The arrow is the back button's last subview.
        return bar.backBtn()->subviews().back();
    }
};

TEST_F(CustomTopViewTest, LogoAndTruncatedTitleWidthAreCentredAsOneGroup) {
    const auto Phone = UserInterfaceIdiom::Phone;
    const auto Pad = UserInterfaceIdiom::Pad;
    const auto Portrait = InterfaceOrientation::Portrait;
    const auto Landscape = InterfaceOrientation::LandscapeLeft;
    // Logo, a gap, and the truncated title width are centred together. Phone portrait: 20 + 6.5 +
    // 67 = 93.5, so the logo starts at (320 − 93.5) / 2 = 113.25 and the title at 113.25 + 20 +
    // 6.5 = 139.75. Tablet: 35 + 11.5 + 112 = 158.5 in 768 gives 304.75. Logo and arrow are half
    // their pictures and centred vertically, for example (44 − 23) / 2 = 10.5 for the phone arrow.
    const struct {
        UserInterfaceIdiom idiom;
        InterfaceOrientation orientation;
        const char* text;
        ui::Size size;
        Rect backButton;
        Rect arrow;
        Rect logo;
        Rect title;
        double fontSize;
    } cases[] = {
        {Phone, Portrait, "找回用户名", {320, 44}, {0, 0, 53, 44}, {18, 10.5, 26, 23},
         {113.25, 12, 20, 20}, {139.75, 12, 67, 20}, 18},
        {Phone, Landscape, "找回用户名", {480, 44}, {0, 0, 53, 44}, {18, 10.5, 26, 23},
         {193.25, 12, 20, 20}, {219.75, 12, 67, 20}, 18},
        // Wider than the bar: the logo goes past the left edge, the title keeps its width.
        {Phone, Landscape, "找回用户名找回用户名", {100, 44}, {0, 0, 53, 44}, {18, 10.5, 26, 23},
         {-30.75, 12, 20, 20}, {-4.25, 12, 135, 20}, 18},
        {Pad, Portrait, "找回用户名", {768, 90}, {0, 0, 100, 90}, {35, 25.5, 53, 39},
         {304.75, 27.5, 35, 35}, {351.25, 27.5, 112, 35}, 30},
        {Pad, Landscape, "找回用户名", {1024, 90}, {0, 0, 100, 90}, {35, 25.5, 53, 39},
         {432.75, 27.5, 35, 35}, {479.25, 27.5, 112, 35}, 30},
    };
    // In the 100-wide case the ten-character title measures 135, the group is 161.5 wide, and the
    // logo starts at (100 − 161.5) / 2 = −30.75; nothing clamps it to the bar.
    for (const auto& c : cases) {
        useDevice(c.idiom, c.orientation);
        auto bar = std::make_shared<CustomTopView>();
        bar->setFrame(Rect(ui::Point{}, c.size));
        // The title is set before layoutIfNeeded so the layout measures it.
        bar->setLabelName(c.text);
        bar->layoutIfNeeded();

        EXPECT_EQ(bar->backBtn()->frame(), c.backButton) << c.size;
        EXPECT_EQ(arrow(*bar)->frame(), c.arrow) << c.size;
        EXPECT_EQ(logo(*bar)->frame(), c.logo) << c.size;
        EXPECT_EQ(title(*bar)->frame(), c.title) << c.size;
        EXPECT_EQ(std::static_pointer_cast<ui::Label>(title(*bar))->font().pointSize(),
                  c.fontSize);
    }
}

TEST_F(CustomTopViewTest, BackgroundIsChosenOnceAtCreation) {
    const struct {
        UserInterfaceIdiom idiom;
        InterfaceOrientation orientation;
        const char* picture;
        bool stretchable;
    } cases[] = {
        {UserInterfaceIdiom::Phone, InterfaceOrientation::Portrait, "topBg.png", true},
        {UserInterfaceIdiom::Phone, InterfaceOrientation::LandscapeRight, "topbg1.png", false},
        {UserInterfaceIdiom::Phone, InterfaceOrientation::PortraitUpsideDown, "topbg1.png", false},
        {UserInterfaceIdiom::Pad, InterfaceOrientation::Portrait, "topBg_iPad.png", true},
        {UserInterfaceIdiom::Pad, InterfaceOrientation::LandscapeLeft, "topBg_iPad.png", true},
    };
    for (const auto& c : cases) {
        useDevice(c.idiom, c.orientation);
        // The bar is created while the case's orientation is current. The status bar then turns to
        // another orientation (portrait becomes landscape, anything else becomes portrait) before
        // the frame is set.
        auto bar = std::make_shared<CustomTopView>();
        // The device turns; the bar keeps what it chose.
        ui::Application::shared().setStatusBarOrientation(
            c.orientation == InterfaceOrientation::Portrait ? InterfaceOrientation::LandscapeLeft
                                                            : InterfaceOrientation::Portrait);
        bar->setFrame(Rect(0, 0, 480, 44));

        // The expected picture follows the orientation at creation: topBg.png for a phone in
        // portrait, topbg1.png for other phone orientations, and topBg_iPad.png for a tablet in
        // both orientations.
        ASSERT_TRUE(bar->image()) << c.picture;
        EXPECT_EQ(bar->image()->file().filename(), c.picture);
        EXPECT_EQ(bar->image()->isStretchable(), c.stretchable) << c.picture;
        // Only stretchable backgrounds are checked for their 10-point caps.
        if (c.stretchable) {
            EXPECT_EQ(bar->image()->leftCapWidth(), 10);
            EXPECT_EQ(bar->image()->topCapHeight(), 10);
        }
    }
}

TEST_F(CustomTopViewTest, BackButtonIsHiddenUntilAScreenShowsItThenTakesTheTap) {
    auto bar = std::make_shared<CustomTopView>();
    bar->setFrame(Rect(0, 0, 480, 44));
    int backs = 0;
    bar->backBtn()->addTarget(
        this, [&](ui::Control&) { ++backs; }, ui::ControlEvent::TouchUpInside);

    // The point 26,22 lies inside the 53-wide back button, yet while hidden the button is not the
    // view hit.
    EXPECT_NE(player.tapAt(*bar, {26, 22}), bar->backBtn());
    bar->backBtn()->setHidden(false);
    // Once unhidden, the same tap hits the button and fires the TouchUpInside handler exactly
    // once.
    EXPECT_EQ(player.tapAt(*bar, {26, 22}), bar->backBtn());
    EXPECT_EQ(backs, 1);
}

}  // namespace
