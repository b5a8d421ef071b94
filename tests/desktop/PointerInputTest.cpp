/*
 * Tests PointerInput, which turns desktop pointer presses, moves, releases and wheel turns into
 * taps and scrolls on a window of views. The fixture nests a horizontally paging scroll view
 * inside a vertically scrolling page, with a counting button in the first sideways page. Each
 * scroll view's delegate calls are recorded as strings. The tests cover the tap slop, which view a
 * drag scrolls and how it settles, gliding after release, wheel notches and smooth half-notches,
 * and an alert blocking all input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/desktop/PointerInput.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "tests/support/UiTest.h"

namespace {

using desktop::PointerInput;

class RecordingScrollDelegate : public ui::ScrollViewDelegate {
public:
    // Records the offset at the end of a drag and whether the view will glide, so the tests can
    // compare plain strings.
    void scrollViewDidEndDraggingWillDecelerate(ui::ScrollView& view, bool decelerate) override {
        calls.push_back("dragged " + ui::toString(view.contentOffset()) + (decelerate ? " decelerating" : ""));
    }
    void scrollViewDidEndDecelerating(ui::ScrollView& view) override {
        calls.push_back("stopped " + ui::toString(view.contentOffset()));
    }
    std::vector<std::string> calls;
};

// A screen-sized page that scrolls down, holding three sideways pages of 200 x 100 at
// (20, 100); the first page holds a button whose middle is at (70, 130) of the window.
class PointerInputTest : public testing_support::UiTest {
protected:
    PointerInputTest() {
        window->addSubview(page);
        page->setContentSize({320, 1000});
        page->addSubview(pages);
        pages->setContentSize({600, 100});
        pages->setPagingEnabled(true);
        // The button's middle, (50, 30) within `pages`, sits at window (70, 130) because `pages`
        // is at (20, 100) and the page starts unscrolled.
        pages->addSubview(button);
        button->addTarget(this, [this](ui::Control&) { ++taps; }, ui::ControlEvent::TouchUpInside);
        page->setDelegate(pageDelegate);
        pages->setDelegate(pagesDelegate);
        window->makeKeyAndVisible();
    }

    // Press, one move, release; the release comes `restMs` after the move.
    void drag(ui::Point from, ui::Point to, std::uint32_t restMs = 0) {
        pointer.press(*window, from);
        // The move and the release carry times in milliseconds and the press carries none, so only
        // restMs, the gap between move and release, tells whether the pointer was held still.
        pointer.move(to, 1000);
        pointer.release(*window, to, 1000 + restMs);
    }

    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Rect(0, 0, 320, 480));
    std::shared_ptr<ui::ScrollView> page = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, 320, 480));
    std::shared_ptr<ui::ScrollView> pages = std::make_shared<ui::ScrollView>(ui::Rect(20, 100, 200, 100));
    std::shared_ptr<ui::Button> button = std::make_shared<ui::Button>(ui::Rect(10, 10, 80, 40));
    std::shared_ptr<RecordingScrollDelegate> pageDelegate = std::make_shared<RecordingScrollDelegate>();
    std::shared_ptr<RecordingScrollDelegate> pagesDelegate = std::make_shared<RecordingScrollDelegate>();
    PointerInput pointer;
    int taps = 0;
};

TEST_F(PointerInputTest, APressTapsOnlyWhenItIsLetGoWithinTheSlop) {
    const struct {
        ui::Point to;
        int taps;
    } cases[] = {{{70, 130}, 1}, {{76, 135}, 1}, {{70, 139}, 0}, {{58, 130}, 0}};
    for (const auto& c : cases) {
        taps = 0;
        drag({70, 130}, c.to);
        EXPECT_EQ(taps, c.taps) << ui::toString(c.to);
    }
}

TEST_F(PointerInputTest, ADragMovesTheInnermostViewThatScrollsAlongItAndSettlesAsTheModelDoes) {
    const struct {
        ui::Point to;  // from the button's middle
        ui::Point pagesWhileHeld;
        ui::Point pagesAtRest;
        ui::Point pageAtRest;
    } cases[] = {
        {{-50, 130}, {120, 0}, {200, 0}, {0, 0}},  // more than half a page: the next one
        {{-10, 130}, {80, 0}, {0, 0}, {0, 0}},     // less: back
        {{170, 130}, {0, 0}, {0, 0}, {0, 0}},      // before the first page
        {{70, -20}, {0, 0}, {0, 0}, {0, 150}},     // up: the page around the pages
        {{70, 300}, {0, 0}, {0, 0}, {0, 0}},       // down from the top
    };
    // 120 points left shows `pages` at 120 while held and, being past half of 200, settles on the
    // next page at 200; 80 points settles back at 0; dragging right from the first page shows 0;
    // 150 points up is not sideways, so the outer page moves to 150; dragging down from its top
    // leaves it at 0.
    for (const auto& c : cases) {
        page->setContentOffset({});
        pages->setContentOffset({});
        pointer.press(*window, {70, 130});
        pointer.move(c.to, 1000);
        EXPECT_EQ(pages->contentOffset(), c.pagesWhileHeld) << ui::toString(c.to);
        pointer.release(*window, c.to, 1000);
        EXPECT_EQ(pages->contentOffset(), c.pagesAtRest) << ui::toString(c.to);
        EXPECT_EQ(page->contentOffset(), c.pageAtRest) << ui::toString(c.to);
    }
    // Only the first case turns a page; its delegate hears the settled offset 200 with a glide,
    // then the stop.
    EXPECT_EQ(pagesDelegate->calls[0], "dragged {200, 0} decelerating");
    EXPECT_EQ(pagesDelegate->calls[1], "stopped {200, 0}");
    // Every drag started on the button, yet none of them tapped.
    EXPECT_EQ(taps, 0);
}

TEST_F(PointerInputTest, TheContentGlidesWhenLetGoMovingOrAwayFromWhereItRests) {
    const struct {
        ui::Point to;
        std::uint32_t restMs;
        const char* heard;
    } cases[] = {
        {{300, 200}, PointerInput::kStillMilliseconds + 1, "dragged {0, 100}"},  // the page, held still
        {{300, 200}, PointerInput::kStillMilliseconds, "dragged {0, 100} decelerating"},
    };
    // Dragging 100 points up from (300, 300) scrolls the outer page to 100. A release more than
    // kStillMilliseconds after the move ends without a glide, while exactly kStillMilliseconds
    // still glides.
    for (const auto& c : cases) {
        page->setContentOffset({});
        pageDelegate->calls.clear();
        drag({300, 300}, c.to, c.restMs);
        EXPECT_EQ(pageDelegate->calls.front(), c.heard);
    }
    page->setContentOffset({});
    drag({200, 130}, {170, 130}, 500);
    EXPECT_EQ(pagesDelegate->calls, (std::vector<std::string>{"dragged {0, 0} decelerating", "stopped {0, 0}"}))
        << "a paging view let go between pages glides back";
}

TEST_F(PointerInputTest, TheWheelScrollsTheViewUnderItAndTurnsOnePageANotch) {
    // For this 480-point-high page one notch scrolls 480^(2/3), about 61.3 points; two notches
    // down and one up leave one step.
    const double step = std::pow(480.0, 2.0 / 3);
    pointer.turnWheel(*window, {300, 300}, {0, 1});
    pointer.turnWheel(*window, {300, 300}, {0, 1});
    pointer.turnWheel(*window, {300, 300}, {0, -1});
    EXPECT_EQ(page->contentOffset(), (ui::Point{0, step}));
    EXPECT_EQ(pageDelegate->calls.back(), "dragged " + ui::toString(ui::Point{0, step}));

    page->setContentOffset({});
    // Over `pages`, a sideways notch turns one whole 200-point page, with a glide and a stop as a
    // drag would.
    pointer.turnWheel(*window, {70, 130}, {1, 0});
    EXPECT_EQ(pages->contentOffset(), (ui::Point{200, 0}));
    EXPECT_EQ(pagesDelegate->calls, (std::vector<std::string>{"dragged {200, 0} decelerating", "stopped {200, 0}"}));

    // Halves of a smooth turn add up until the fingers leave the touchpad.
    pointer.turnWheel(*window, {70, 130}, {0.5, 0});
    // stopWheel drops the half turned so far, so the next half alone moves nothing; the half after
    // that completes a notch and turns to 400.
    pointer.stopWheel();
    pointer.turnWheel(*window, {70, 130}, {0.5, 0});
    EXPECT_EQ(pages->contentOffset(), (ui::Point{200, 0}));
    pointer.turnWheel(*window, {70, 130}, {0.5, 0});
    EXPECT_EQ(pages->contentOffset(), (ui::Point{400, 0}));
    pagesDelegate->calls.clear();
    // At 400 the 600-wide content shows its last 200-wide page, so one more notch neither moves
    // anything nor reports anything.
    pointer.turnWheel(*window, {70, 130}, {1, 0});
    EXPECT_EQ(pages->contentOffset(), (ui::Point{400, 0}));
    EXPECT_TRUE(pagesDelegate->calls.empty()) << "past the last page nothing moves";
    EXPECT_EQ(page->contentOffset(), (ui::Point{}));
}

TEST_F(PointerInputTest, AWheelTurnAcrossAViewThatScrollsOnlySidewaysTurnsItsPages) {
    // With the content no taller than the page, the outer page has nowhere to scroll down, so a
    // vertical notch over `pages` turns its pages instead.
    page->setContentSize({320, 480});
    pointer.turnWheel(*window, {70, 130}, {0, 1});
    EXPECT_EQ(pages->contentOffset(), (ui::Point{200, 0}));
    pointer.turnWheel(*window, {70, 130}, {0, -1});
    EXPECT_EQ(pages->contentOffset(), (ui::Point{0, 0}));
}

TEST_F(PointerInputTest, WhileAnAlertIsShownNothingScrollsOrTaps) {
    // The alert has no delegate; the strings are its title, message and cancel button.
    auto alert = std::make_shared<ui::AlertView>("提示", "等待支付结果", std::weak_ptr<ui::AlertViewDelegate>(), "取消");
    alert->show();
    // A drag that would scroll the page 100 points, a press and release on the button, and a wheel
    // notch are all swallowed.
    drag({70, 130}, {70, 30});
    drag({70, 130}, {70, 130});
    pointer.turnWheel(*window, {300, 300}, {0, 1});
    EXPECT_EQ(page->contentOffset(), (ui::Point{}));
    EXPECT_EQ(taps, 0);
}

}  // namespace
