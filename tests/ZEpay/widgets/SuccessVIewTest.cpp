/*
 * Tests the success panel. When built without arguments under a phone or tablet model, it adds a
 * tick image, a separator, a top label and a notes view in that order, and lays them out by the
 * device. Only on tablets does it also hold a plate image, and that image is not among its
 * subviews. The fixture writes the pictures the panel loads, and their pixel sizes set the image
 * sizes. A panel built with a frame adds no content at all.
 */
#include <gtest/gtest.h>

#include "libs/ZEpay/widgets/SucTextView.h"
#include "libs/ZEpay/widgets/SuccessVIew.h"
#include "tests/ZEpay/widgets/PayWidgetTest.h"
#include "tests/support/PngFile.h"

namespace {

class SuccessVIewTest : public testing_support::PayWidgetTest {
protected:
    // Each picture is written at twice its size in points: 140 x 140 pixels gives the 70 x 70
    // tick. The tablet plate at 863 x 695 halves to the 431.5 x 347.5 panel used below.
    SuccessVIewTest() {
        // A tick of 70 x 70 points and a separator 400 points wide.
        testing_support::writePng(picture("state/paySuccess.png"), 140, 140);
        testing_support::writePng(picture("ipad/ipadz10.png"), 800, 2);
        testing_support::writePng(picture("ipad/ipad10.png"), 863, 695);
    }
};

// On phones the tick is centred: (440 - 70) / 2 = 185. The separator spans the panel and the top
// label is inset 10 on each side (420 = 440 - 20). The notes view starts at 130.5 and is the
// panel's height less 120 (320 gives 200, 568 gives 448). On the tablet the tick is at (431.5 -
// 70) / 2 = 180.75 and the notes at (431.5 - 354) / 2 = 38.75.
TEST_F(SuccessVIewTest, FramesForPhoneAndTablet) {
    const struct {
        const char* model;
        ui::Rect frame;
        ui::Rect tick;
        ui::Rect separator;
        ui::Rect topLine;
        ui::Rect notes;
    } cases[] = {
        {"iPhone",
         {20, 10, 440, 320},
         {185, 10, 70, 70},
         {0, 120, 440, 0.5},
         {10, 100, 420, 17},
         {0, 130.5, 440, 200}},
        {"iPhone",
         {64, 10, 440, 568},
         {185, 10, 70, 70},
         {0, 120, 440, 0.5},
         {10, 100, 420, 17},
         {0, 130.5, 440, 448}},
        {"iPad",
         {296.25, 210.25, 431.5, 347.5},
         {180.75, 10, 70, 70},
         {17.25, 120, 400, 0.5},
         {90, 90, 251.5, 17},
         {38.75, 130.5, 354, 167.5}},
    };
    for (const auto& c : cases) {
        useDevice(c.model);
        auto panel = std::make_shared<SuccessVIew>();
        panel->setFrame(c.frame);
        // Forces the pending layout to run, so the frames read next are the laid-out ones.
        panel->layoutIfNeeded();
        EXPECT_EQ(panel->rightImage()->frame(), c.tick) << c.model << " " << c.frame;
        EXPECT_EQ(panel->line()->frame(), c.separator) << c.model << " " << c.frame;
        EXPECT_EQ(panel->topLable()->frame(), c.topLine) << c.model << " " << c.frame;
        EXPECT_EQ(panel->text()->frame(), c.notes) << c.model << " " << c.frame;
        // After being given its new frame, the notes view is left marked for redrawing.
        EXPECT_TRUE(panel->text()->needsDisplay());
    }
}

TEST_F(SuccessVIewTest, ContentInDrawingOrderAndTheTabletPlateOnTabletsOnly) {
    for (const bool tablet : {false, true}) {
        useDevice(tablet ? "iPad" : "iPhone");
        const auto panel = std::make_shared<SuccessVIew>();
        // The plate image exists only when the model is a tablet.
        EXPECT_EQ(panel->image() != nullptr, tablet);
        EXPECT_EQ(panel->frame(), ui::Rect());
        const std::vector<std::shared_ptr<ui::View>> order{panel->rightImage(), panel->line(),
                                                           panel->topLable(), panel->text()};
        // Compares the whole list, so it also checks that there are no other subviews; on tablets
        // that keeps the plate image out of it.
        EXPECT_EQ(panel->subviews(), order);
        EXPECT_EQ(panel->topLable()->text(), "您的订单已提交 等待系统处理！");
        EXPECT_EQ(panel->topLable()->font(), ui::Font::named("Helvetica-Bold", 17));
        EXPECT_EQ(panel->topLable()->textColor(), ui::Color::rgb255(105, 176, 48));
        EXPECT_EQ(panel->topLable()->textAlignment(), ui::TextAlignment::Center);
    }
}

// setFrame on a panel without content must work and must not create any content.
TEST_F(SuccessVIewTest, PanelMadeWithAFrameHasNoContentAndLaysNothingOut) {
    const auto panel = std::make_shared<SuccessVIew>(ui::Rect(0, 0, 440, 320));
    panel->setFrame(ui::Rect(0, 0, 300, 200));
    EXPECT_TRUE(panel->subviews().empty());
    EXPECT_EQ(panel->image(), nullptr);
}

}  // namespace
