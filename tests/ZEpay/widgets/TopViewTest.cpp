/*
 * Tests the title bar. Building it adds a background image view, a centred white title label, and
 * back and close buttons, in that order, with pictures from the pay widgets' picture folder. The
 * back button starts hidden and has no TouchUpInside action. Layout makes the background and title
 * fill the bar and sets each button to 52 x 30, centred vertically and 10 points from its side.
 */
#include <gtest/gtest.h>

#include <memory>

#include "libs/ZEpay/widgets/TopView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/ZEpay/widgets/PayWidgetTest.h"

namespace {

class TopViewTest : public testing_support::PayWidgetTest {};

TEST_F(TopViewTest, BuildsBackgroundTitleAndButtonsInOrderWithTheBackButtonHidden) {
    TopView bar;
    ASSERT_EQ(bar.subviews().size(), 4u);
    // The background and title are found by position and type, because the bar exposes only its
    // two buttons.
    auto background = std::dynamic_pointer_cast<ui::ImageView>(bar.subviews()[0]);
    auto title = std::dynamic_pointer_cast<ui::Label>(bar.subviews()[1]);
    ASSERT_TRUE(background && title);
    EXPECT_EQ(bar.subviews()[2], bar.leftBtn());
    EXPECT_EQ(bar.subviews()[3], bar.rightBtn());

    ASSERT_TRUE(background->image());
    EXPECT_EQ(background->image()->file(), picture("topBackground.png"));
    EXPECT_EQ(title->text(), "Ze支付");
    EXPECT_EQ(title->textAlignment(), ui::TextAlignment::Center);
    EXPECT_EQ(title->textColor(), ui::Color::white(1));
    EXPECT_EQ(title->font(), ui::Font::systemFont(17));

    const auto back = bar.leftBtn()->backgroundImageForState(ui::ControlState::Normal);
    const auto close = bar.rightBtn()->backgroundImageForState(ui::ControlState::Normal);
    ASSERT_TRUE(back && close);
    EXPECT_EQ(back->file(), picture("gobackbtn.png"));
    EXPECT_EQ(close->file(), picture("closeBtn.png"));
    EXPECT_TRUE(bar.leftBtn()->isHidden());
    EXPECT_FALSE(bar.rightBtn()->isHidden());
    // No TouchUpInside action is registered on the back button, so tapping it would do nothing.
    EXPECT_EQ(bar.leftBtn()->actionCount(ui::ControlEvent::TouchUpInside), 0u);
}

// The fixture pictures have sizes of their own; the bar's layout never takes them.
TEST_F(TopViewTest, FramesFollowTheBarsOwnSizeOnEveryDevice) {
    // The close button's x is the width less 10 less 52: 320 gives 258 and 1024 gives 962. Its y
    // is (height - 30) / 2: 44 gives 7 and 40 gives 5.
    const struct {
        const char* model;
        ui::Size bar;
        ui::Rect back;
        ui::Rect close;
    } cases[] = {
        {"iPhone", {320, 44}, {10, 7, 52, 30}, {258, 7, 52, 30}},
        {"iPhone", {480, 44}, {10, 7, 52, 30}, {418, 7, 52, 30}},
        {"iPad", {768, 44}, {10, 7, 52, 30}, {706, 7, 52, 30}},
        {"iPad", {1024, 44}, {10, 7, 52, 30}, {962, 7, 52, 30}},
        {"iPhone", {480, 40}, {10, 5, 52, 30}, {418, 5, 52, 30}},
    };
    for (const auto& c : cases) {
        useDevice(c.model);
        TopView bar;
        bar.setFrame(ui::Rect({}, c.bar));
        bar.layoutIfNeeded();
        // Labels every expectation below with the model and size of this case.
        SCOPED_TRACE(std::string(c.model) + " " + ui::toString(c.bar));
        EXPECT_EQ(bar.subviews()[0]->frame(), ui::Rect({}, c.bar));
        EXPECT_EQ(bar.subviews()[1]->frame(), ui::Rect({}, c.bar));
        EXPECT_EQ(bar.leftBtn()->frame(), c.back);
        EXPECT_EQ(bar.rightBtn()->frame(), c.close);
    }
}

}  // namespace
