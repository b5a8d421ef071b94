/*
 * Tests a two-choice tip that offers to turn a trial account into a full one. Each test places the
 * tip on a screen through promptOn and checks the panel layout for each device and size, the fixed
 * texts, and which notification each button posts. The two choices post "changeInfo" or "newInfo"
 * and leave the tip shown; only the close button hides it.
 */
#include "libs/ZEuser/widgets/CustomChangeTip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/ZEuser/widgets/NotificationRecorder.h"
#include "tests/ZEuser/widgets/PromptDialogFixture.h"

namespace {

using ui::Rect;
using ui::UserInterfaceIdiom;
using widgets_testing::NotificationRecorder;

// Lists every notification the tip can post. The recorder listens for all of them, so an
// unexpected post shows up in names().
const std::vector<std::string> kAllNotifications = {"changeInfo", "newInfo"};

class CustomChangeTipTest : public widgets_testing::PromptDialogFixture {};

TEST_F(CustomChangeTipTest, PanelPartsAndTheCloseButtonOnTheLayerFollowDeviceAndSize) {
    // Worked phone landscape row: the panel x is (480 − 301.5) / 2 = 89.25 and its y is (320 −
    // 217.5) / 2 = 51.25. The close button lies on the layer, 45 left of the panel's right edge
    // (89.25 + 301.5 − 45 = 345.75) and 15 above its top (36.25). Its picture is centred at (50 −
    // 34.5) / 2 = 7.75. The choice buttons have equal 27.75 margins: 301.5 − 157.25 − 116.5 =
    // 27.75.
    const struct {
        UserInterfaceIdiom idiom;
        ui::Size size;
        Rect panel, header, message, left, right, close, closePicture;
    } cases[] = {
        {UserInterfaceIdiom::Phone, {480, 320}, {89.25, 51.25, 301.5, 217.5},
         {6.75, 0, 288, 37.5}, {28.75, 84.5, 237.25, 40}, {27.75, 154.5, 116.5, 33.5},
         {157.25, 154.5, 116.5, 33.5}, {345.75, 36.25, 50, 50}, {7.75, 7.75, 34.5, 34.5}},
        {UserInterfaceIdiom::Phone, {320, 480}, {9.25, 131.25, 301.5, 217.5},
         {6.75, 0, 288, 37.5}, {28.75, 84.5, 237.25, 40}, {27.75, 154.5, 116.5, 33.5},
         {157.25, 154.5, 116.5, 33.5}, {265.75, 116.25, 50, 50}, {7.75, 7.75, 34.5, 34.5}},
        {UserInterfaceIdiom::Pad, {1024, 768}, {173.5, 154.75, 677, 458.5}, {7, 0, 663, 90.5},
         {77, 174.5, 509, 70}, {67, 303.5, 251, 76.5}, {359, 303.5, 251, 76.5},
         {785.5, 133.75, 70, 70}, {8, 8, 54, 54}},
        {UserInterfaceIdiom::Pad, {768, 1024}, {45.5, 282.75, 677, 458.5}, {7, 0, 663, 90.5},
         {77, 174.5, 509, 70}, {67, 303.5, 251, 76.5}, {359, 303.5, 251, 76.5},
         {657.5, 261.75, 70, 70}, {8, 8, 54, 54}},
    };
    for (const auto& c : cases) {
        useDevice(c.idiom);
        auto tip = promptOn<CustomChangeTip>(c.size);
        const std::string where = toString(c.size);
        EXPECT_EQ(tip->bgImg()->frame(), c.panel) << where;
        EXPECT_EQ(tip->topBgImg()->frame(), c.header) << where;
        EXPECT_EQ(tip->topLabel()->frame(), c.header) << where;
        EXPECT_EQ(tip->titleLabel()->frame(), c.message) << where;
        EXPECT_EQ(tip->btnLeft()->frame(), c.left) << where;
        EXPECT_EQ(tip->btnRight()->frame(), c.right) << where;
        EXPECT_EQ(tip->btnClose()->frame(), c.close) << where;
        EXPECT_EQ(tip->imgClose()->frame(), c.closePicture) << where;
        // The close button is the layer's last subview, so it is drawn and hit-tested above the
        // panel it overlaps.
        EXPECT_EQ(tip->subviews().back(), tip->btnClose()) << "above the panel";
    }
}

TEST_F(CustomChangeTipTest, HoldsItsFixedTexts) {
    // The tip is built with no screen, and it starts hidden.
    CustomChangeTip tip;
    EXPECT_TRUE(tip.isHidden());
    EXPECT_EQ(tip.topLabel()->text(), "温馨提示");
    EXPECT_EQ(tip.titleLabel()->text(),
              "检测到您曾经使用过试玩账号,  是否将其注册为正式账号并保留您的游戏数据?");
    EXPECT_EQ(tip.titleLabel()->textColor(), ui::Color::rgb255(38, 38, 38, 0.8));
    EXPECT_EQ(tip.titleLabel()->numberOfLines(), 2);
    EXPECT_EQ(tip.btnLeft()->currentTitle(), "立即注册");
    EXPECT_EQ(tip.btnRight()->currentTitle(), "注册全新账号");
    // The close picture ignores touches, so a tap on it is handled by the close button.
    EXPECT_FALSE(tip.imgClose()->isUserInteractionEnabled());
}

TEST_F(CustomChangeTipTest, ChoicesPostAndLeaveTheTipShownWhileCloseOnlyHides) {
    const struct {
        std::shared_ptr<ui::Button> (*button)(CustomChangeTip&);
        std::vector<std::string> notifications;
        bool hidden;
    } cases[] = {
        {[](CustomChangeTip& t) { return t.btnLeft(); }, {"changeInfo"}, false},
        {[](CustomChangeTip& t) { return t.btnRight(); }, {"newInfo"}, false},
        {[](CustomChangeTip& t) { return t.btnClose(); }, {}, true},
    };
    for (const auto& c : cases) {
        // A fresh tip and recorder for each case keep one case's posts out of the next.
        auto tip = promptOn<CustomChangeTip>({480, 320});
        NotificationRecorder recorder(kAllNotifications);
        tip->showTip();
        auto button = c.button(*tip);
        EXPECT_EQ(player.tap(*button), button);
        EXPECT_EQ(recorder.names(), c.notifications);
        EXPECT_EQ(tip->isHidden(), c.hidden);
    }
}

}  // namespace
