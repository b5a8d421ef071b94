/*
 * Lays a ProgressView over a plain page view and checks the frames of its one box and of the box's
 * spinner and title, all centred for the device class. The helpers reach the spinner and the title
 * by subview position, so they rely on the box's subview order. Other tests show that show and
 * hide start and stop the spinner. hide also fades the overlay and asks for a layout pass, which
 * spreads it over the page's bounds again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "libs/ZEpay/widgets/ProgressView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Label.h"
#include "tests/ZEpay/widgets/PayWidgetTest.h"

namespace {

class ProgressViewTest : public testing_support::PayWidgetTest {
protected:
    // The overlay laid out over a page of the given size.
    std::shared_ptr<ProgressView> overPage(ui::Size page) {
        // Kept in the fixture so the page, and the overlay added to it, lives for the whole test.
        this->page = std::make_shared<ui::View>(ui::Rect({}, page));
        auto overlay = std::make_shared<ProgressView>();
        this->page->addSubview(overlay);
        this->page->layoutIfNeeded();
        return overlay;
    }
    static std::shared_ptr<ui::View> box(const ProgressView& overlay) {
        return overlay.subviews().at(0);
    }
    static std::shared_ptr<ui::ActivityIndicatorView> spinner(const ProgressView& overlay) {
        return std::dynamic_pointer_cast<ui::ActivityIndicatorView>(box(overlay)->subviews().at(0));
    }
    static std::shared_ptr<ui::Label> title(const ProgressView& overlay) {
        return std::dynamic_pointer_cast<ui::Label>(box(overlay)->subviews().at(1));
    }

    std::shared_ptr<ui::View> page;
};

TEST_F(ProgressViewTest, CoversThePageWithABoxCentredForTheDeviceClass) {
    const struct {
        const char* model;
        ui::Size page;
        ui::Rect box;
        ui::Rect spinner;
        ui::Rect title;
    } cases[] = {
        {"iPhone", {480, 276}, {165, 83.5, 150, 109}, {61, 27.5, 28, 28}, {15, 66.5, 120, 50}},
        {"iPhone", {320, 416}, {85, 153.5, 150, 109}, {61, 27.5, 28, 28}, {15, 66.5, 120, 50}},
        {"iPad", {1024, 704}, {392, 287.5, 240, 129}, {106, 27.5, 28, 28}, {24, 86.5, 192, 15}},
        {"iPad", {768, 960}, {264, 415.5, 240, 129}, {106, 27.5, 28, 28}, {24, 86.5, 192, 15}},
    };
    // The box is centred on the page: 480 x 276 with a 150 x 109 box gives (480 - 150) / 2 = 165
    // and (276 - 109) / 2 = 83.5. The spinner is centred across the box, (150 - 28) / 2 = 61, and
    // the title keeps 15 points on each side, 150 - 30 = 120. On a tablet the margin is 24, giving
    // 240 - 48 = 192.
    for (const auto& c : cases) {
        useDevice(c.model);
        const auto overlay = overPage(c.page);
        SCOPED_TRACE(std::string(c.model) + " " + ui::toString(c.page));
        EXPECT_EQ(overlay->frame(), ui::Rect({}, c.page));
        ASSERT_EQ(overlay->subviews().size(), 1u);
        EXPECT_EQ(box(*overlay)->frame(), c.box);
        EXPECT_EQ(spinner(*overlay)->frame(), c.spinner);
        EXPECT_EQ(title(*overlay)->frame(), c.title);
    }
}

// The overlay is made while the device is a phone and laid out only after switching to a tablet,
// yet it gets the phone's 150 x 109 box.
TEST_F(ProgressViewTest, DeviceClassIsDecidedWhenTheOverlayIsCreated) {
    useDevice("iPhone");
    auto overlay = std::make_shared<ProgressView>();
    useDevice("iPad");
    page = std::make_shared<ui::View>(ui::Rect(0, 0, 480, 276));
    page->addSubview(overlay);
    page->layoutIfNeeded();
    EXPECT_EQ(box(*overlay)->frame(), ui::Rect(165, 83.5, 150, 109));
}

TEST_F(ProgressViewTest, EveryLayoutPassTakesThePagesBoundsAgain) {
    const auto overlay = overPage({320, 416});
    // The page moves to y 44 and changes size; the overlay takes the page's bounds, not its frame,
    // so its own origin stays at zero.
    page->setFrame(ui::Rect(0, 44, 480, 276));
    overlay->hide();
    ns::RunLoop::main().runOnce(0);
    EXPECT_EQ(overlay->frame(), ui::Rect(0, 0, 480, 276));
    EXPECT_EQ(box(*overlay)->frame(), ui::Rect(165, 83.5, 150, 109));
}

TEST_F(ProgressViewTest, ShowRunsTheSpinnerAndHideFadesUntilTheNextLayoutPass) {
    const auto overlay = overPage({480, 276});
    overlay->show();
    EXPECT_TRUE(spinner(*overlay)->isAnimating());

    overlay->hide();
    EXPECT_FALSE(spinner(*overlay)->isAnimating());
    // hide fades alpha to 0.02 over 0.3 seconds rather than to zero; the layout pass that follows
    // puts alpha back to 1 and leaves the spinner stopped.
    EXPECT_DOUBLE_EQ(overlay->alpha(), 0.02);
    EXPECT_EQ(ui::Animator::shared().lastDuration(*overlay, "alpha"), 0.3);

    ns::RunLoop::main().runOnce(0);  // the layout pass hide asked for
    EXPECT_DOUBLE_EQ(overlay->alpha(), 1);
    EXPECT_FALSE(spinner(*overlay)->isAnimating());
}

}  // namespace
