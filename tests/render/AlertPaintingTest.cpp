/*
 * Checks how the painter lays out and draws the front alert on a 320 by 480 screen. AlertPainting
 * shows alerts built from a title, a message, an optional cancel button and other buttons.
 * frontAlertLayout reports the box, title, message and button frames, and paint() gives pixels to
 * sample. The tests cover button arrangement, dimming and centring, a message too long for the
 * screen, which alert is in front, and views presented over the root.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertView.h"
#include "tests/render/RenderFixture.h"

namespace {

class AlertPainting : public RenderFixture {
protected:
    // Every coordinate checked below follows from this frame, whose centre is (160, 240).
    AlertPainting() { screen->setFrame({0, 0, 320, 480}); }

    std::shared_ptr<ui::AlertView> show(std::optional<std::string> cancel,
                                        std::vector<std::string> others,
                                        std::string message = "网络异常,请检查网络连接设置") {
        auto alert = std::make_shared<ui::AlertView>("提示", std::move(message),
                                                     std::weak_ptr<ui::AlertViewDelegate>{},
                                                     std::move(cancel), std::move(others));
        alert->show();
        return alert;
    }
};

struct ButtonsCase {
    const char* name;
    std::optional<std::string> cancel;
    std::vector<std::string> others;
    // Button indexes from the top left, row by row, and whether they share one row.
    std::vector<int> order;
    bool sideBySide;
};

class AlertButtons : public AlertPainting, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(AlertButtons, AreLaidOutUnderTheText) {
    show(GetParam().cancel, GetParam().others);
    const auto layout = painter.frontAlertLayout(*screen);
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->buttons.size(), GetParam().order.size());
    for (std::size_t i = 0; i < layout->buttons.size(); ++i) {
        const auto& button = layout->buttons[i];
        EXPECT_EQ(button.index, GetParam().order[i]);
        EXPECT_EQ(button.frame.height(), render::AlertPainter::kButtonHeight);
        // Every button lies below the message frame.
        EXPECT_GE(button.frame.minY(), layout->message.maxY());
        EXPECT_EQ(button.frame.width(),
                  GetParam().sideBySide ? layout->box.width() / 2 : layout->box.width());
        if (i > 0) {
            const auto& before = layout->buttons[i - 1].frame;
            // Side by side, buttons share the row's top edge. Stacked, each starts at the previous
            // one's bottom.
            EXPECT_EQ(button.frame.minY(), GetParam().sideBySide ? before.minY() : before.maxY());
        }
    }
    if (!layout->buttons.empty()) {
        // The last button's bottom edge is the box's bottom, so no margin follows the buttons.
        EXPECT_EQ(layout->buttons.back().frame.maxY(), layout->box.maxY());
    }
}

// One cancel fills the row. Cancel plus one other sit side by side, with cancel as index 0 on the
// left. Three buttons stack with cancel, index 0, last. No buttons gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Buttons, AlertButtons,
    ::testing::Values(
        ButtonsCase{"CancelOnly", "确定", {}, {0}, false},
        ButtonsCase{"CancelLeftOfTheOther", "取消", {"确定"}, {0, 1}, true},
        ButtonsCase{"TwoWithoutCancel", std::nullopt, {"下次再说", "立即注册"}, {0, 1}, true},
        ButtonsCase{"ThreeStackedCancelLast", "取消", {"电话", "邮件"}, {1, 2, 0}, false},
        ButtonsCase{"None", std::nullopt, {}, {}, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(AlertPainting, DimsTheScreenAndDrawsTheBoxInTheMiddle) {
    show("确定", {});
    const auto layout = painter.frontAlertLayout(*screen);
    ASSERT_TRUE(layout);
    // The box is centred on the 320 by 480 screen.
    EXPECT_EQ(layout->box.midX(), 160);
    EXPECT_EQ(layout->box.midY(), 240);
    const Pixels pixels = paint();
    // (5, 5) lies outside the box, so it shows the dimming colour.
    EXPECT_TRUE(pixels.at(5, 5).near({153, 153, 153}));
    // Three pixels inside the box's left edge at mid height is plain box fill, the colour the text
    // areas are compared with.
    EXPECT_TRUE(pixels.at(static_cast<int>(layout->box.minX()) + 3, 240).near({247, 247, 247}));
    // Some pixels differ from the fill within the title, message and first button frames, so
    // something was drawn in each.
    EXPECT_GT(pixels.countDifferentFrom({247, 247, 247}, layout->title), 0);
    EXPECT_GT(pixels.countDifferentFrom({247, 247, 247}, layout->message), 0);
    EXPECT_GT(pixels.countDifferentFrom({247, 247, 247}, layout->buttons[0].frame), 0);
}

TEST_F(AlertPainting, MessageTooLongForTheScreenIsCut) {
    std::string message;
    // 100 repeats make a message far taller than the screen.
    for (int i = 0; i < 100; ++i) message += "服务器忙, 请稍后重试。";
    show("确定", {}, message);
    const auto layout = painter.frontAlertLayout(*screen);
    ASSERT_TRUE(layout);
    EXPECT_GE(layout->box.minY(), 0);
    EXPECT_LE(layout->box.maxY(), 480);
    // Even so, the box is kept inside the screen while the message area still gets a height over
    // 200.
    EXPECT_GT(layout->message.height(), 200);
    const Pixels pixels = paint();
    // (160, 2) still shows dimming, so the box stops short of the screen's top edge.
    EXPECT_TRUE(pixels.at(160, 2).near({153, 153, 153}));
}

TEST_F(AlertPainting, OnlyTheFrontAlertShowsAndLayoutFollowsIt) {
    EXPECT_FALSE(painter.frontAlertLayout(*screen));
    show("确定", {}, "第一");
    auto front = show("取消", {"确定"}, "第二");
    // The second alert is in front, so the layout has its two buttons.
    EXPECT_EQ(painter.frontAlertLayout(*screen)->buttons.size(), 2u);
    const Pixels pixels = paint();
    // With two alerts shown, the corner still matches the single dimming colour, so the dim is not
    // applied twice.
    EXPECT_TRUE(pixels.at(5, 5).near({153, 153, 153})) << "dimmed once";
    // Dismissing the front alert without animation brings the first one back to the front at once.
    front->dismissWithClickedButtonIndex(0, ui::Animated::No);
    EXPECT_EQ(painter.frontAlertLayout(*screen)->buttons.size(), 1u);
}

// A view presented over the root covers it, and the front alert still lies over both.
TEST_F(AlertPainting, ViewsPresentedOverTheRootLieUnderTheAlert) {
    // A red root and a blue full-screen presented view make it visible in the pixels which one was
    // drawn on top.
    screen->setBackgroundColor(colorOf(kRed));
    auto presented = std::make_shared<ui::View>(screen->frame());
    presented->setBackgroundColor(colorOf(kBlue));
    EXPECT_TRUE(Pixels::painted(painter, *screen, {presented}).at(5, 5).near(kBlue));

    show("确定", {});
    const auto layout = painter.frontAlertLayout(*screen);
    ASSERT_TRUE(layout);
    const ui::Point middle = layout->box.center();
    const Pixels pixels = Pixels::painted(painter, *screen, {presented});
    // The box centre must show the alert, not the blue view beneath it.
    EXPECT_FALSE(pixels.at(static_cast<int>(middle.x), static_cast<int>(middle.y)).near(kBlue));
    EXPECT_FALSE(pixels.at(5, 5).near(kBlue));  // dimmed by the alert
}

}  // namespace
