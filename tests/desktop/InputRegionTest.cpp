/*
 * Checks InputRegion::nativeArea, the cairo region of display pixels where native views take
 * clicks rather than the web page. Each test adds views over or under the fixture's page and asks,
 * point by point, whether the region holds that point. The region follows hit-testing, so views
 * that hit-testing skips give their place to the page, and a web view nested in a native view
 * keeps its own area out. The last test maps the region through a landscape turn at scale 2.
 */
#include <gtest/gtest.h>

#include "platform/desktop/InputRegion.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "tests/support/UiTest.h"

namespace {

using desktop::DisplayMapping;
using desktop::InputRegion;

// A portrait screen of 320 x 480 shown upright at one pixel a point, with a page over all of
// it; native views are added over or under the page.
class InputRegionTest : public testing_support::UiTest {
protected:
    // `under` is added before `page`, so the page lies above it and covers it down to y 400; views
    // added later by addOver lie above both.
    InputRegionTest() {
        window->makeKeyAndVisible();
        window->addSubview(under);
        window->addSubview(page);
    }

    std::shared_ptr<ui::View> addOver(const ui::Rect& frame, ui::View* parent = nullptr) {
        auto view = std::make_shared<ui::View>(frame);
        (parent ? *parent : static_cast<ui::View&>(*window)).addSubview(view);
        return view;
    }

    bool takesClickAt(int x, int y) const {
        // The region is built anew for each query at scale 1, so a window point and a display
        // pixel coincide, and views added since the last query count.
        const auto region = InputRegion::nativeArea(*window, mapping, 1);
        return cairo_region_contains_point(region.get(), x, y);
    }

    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Rect(0, 0, 320, 480));
    std::shared_ptr<ui::View> under = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 480));
    std::shared_ptr<web::WebView> page = std::make_shared<web::WebView>(ui::Rect(0, 0, 320, 400));
    DisplayMapping mapping{{320, 480}, ui::InterfaceOrientation::Portrait};
};

TEST_F(InputRegionTest, NativeViewsOverThePageTakeClicksThereAndThePageKeepsTheRest) {
    addOver(ui::Rect(10, 10, 50, 30));

    EXPECT_TRUE(takesClickAt(20, 20)) << "a view over the page";
    EXPECT_FALSE(takesClickAt(200, 200)) << "the page, over the view under it";
    // The page ends at y 400, so (200, 450) falls on `under`, which is a native view.
    EXPECT_TRUE(takesClickAt(200, 450)) << "where no page lies";
    // The view spans x from 10 up to but not including 60, so x 60 lies outside it.
    EXPECT_FALSE(takesClickAt(60, 20)) << "just right of the view";
}

TEST_F(InputRegionTest, ViewsThatHitTestingSkipsLeaveTheirPlaceToThePage) {
    addOver(ui::Rect(0, 0, 40, 40))->setHidden(true);
    addOver(ui::Rect(50, 0, 40, 40))->setAlpha(0.005);
    addOver(ui::Rect(100, 0, 40, 40))->setUserInteractionEnabled(false);
    auto parent = addOver(ui::Rect(150, 0, 40, 40));
    parent->setUserInteractionEnabled(false);
    addOver(ui::Rect(0, 0, 20, 20), parent.get());
    // A subview takes clicks only inside its parent, as hit-testing reaches it.
    auto clipping = addOver(ui::Rect(200, 0, 40, 40));
    // The child's frame is in its parent's coordinates, so it covers window x 230..290, and only
    // 230..240 of that lies inside its parent: 235 takes clicks and 260 does not.
    addOver(ui::Rect(30, 0, 60, 40), clipping.get());

    // These x values hit the hidden, nearly transparent and non-interactive views in turn; 160
    // falls on the child at 150..170, which is skipped along with its disabled parent.
    for (int x : {20, 70, 120, 160}) EXPECT_FALSE(takesClickAt(x, 20)) << x;
    EXPECT_TRUE(takesClickAt(235, 20));
    EXPECT_FALSE(takesClickAt(260, 20));
}

TEST_F(InputRegionTest, APageOverNativeViewsTakesItsOwnClicks) {
    auto panel = addOver(ui::Rect(0, 100, 320, 200));
    auto inner = std::make_shared<web::WebView>(ui::Rect(10, 10, 100, 100));
    panel->addSubview(inner);

    // The inner page spans window (10..110, 110..210), so (50, 150) belongs to it.
    EXPECT_FALSE(takesClickAt(50, 150)) << "the page inside the panel";
    EXPECT_TRUE(takesClickAt(200, 150)) << "the panel beside it";
}

TEST_F(InputRegionTest, FollowsTheTurnAndTheScale) {
    addOver(ui::Rect(300, 0, 20, 40));
    const DisplayMapping landscape({320, 480}, ui::InterfaceOrientation::LandscapeRight);
    const auto region = InputRegion::nativeArea(*window, landscape, 2);
    // Screen (300..320, 0..40) is shown at display (0..40, 0..20), doubled.
    EXPECT_TRUE(cairo_region_contains_point(region.get(), 70, 30));
    EXPECT_FALSE(cairo_region_contains_point(region.get(), 90, 30));
    EXPECT_FALSE(cairo_region_contains_point(region.get(), 70, 50));
}

}  // namespace
