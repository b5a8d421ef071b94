/*
 * Tests hit testing and tap routing on a small root > parent > child tree. Hidden, nearly
 * transparent and non-interactive views are skipped along with their subviews, and points outside
 * a parent miss its subviews. The last subview is on top, and rotated views get points in their
 * own space. A tap goes to a control first, then the nearest enabled recogniser, then
 * touchesBegan. A control tap does not end editing, and a shown alert blocks all taps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Transform.h"
#include "tests/support/UiTest.h"

namespace {

// Records where each touch began, in the view's own coordinates.
class TouchedView : public ui::View {
public:
    using ui::View::View;
    void touchesBegan(const ui::Touch& touch) override {
        touches.push_back(touch.locationInView(*this));
    }
    std::vector<ui::Point> touches;
};

// root 200 x 200 > parent at (50, 50) 100 x 100 > child at (10, 10) 50 x 50
struct Tree {
    Tree() {
        root->addSubview(parent);
        parent->addSubview(child);
    }
    std::shared_ptr<TouchedView> root = std::make_shared<TouchedView>(ui::Rect(0, 0, 200, 200));
    std::shared_ptr<ui::View> parent = std::make_shared<ui::View>(ui::Rect(50, 50, 100, 100));
    std::shared_ptr<ui::View> child = std::make_shared<ui::View>(ui::Rect(10, 10, 50, 50));
};

// Inherits Tree, so each test can use root, parent and child directly.
class HitTestTest : public testing_support::UiTest, protected Tree {};

// The child sits at (60, 60) to (110, 110) in root space. Alpha below 0.01 is skipped and exactly
// 0.01 is hit. The moved child at (130, 130) to (180, 180) is hit at (140, 140) inside the parent,
// but not at (160, 160), which is past the parent's far edge at 150. With the parent's bounds at
// (40, 40), (55, 55) maps to (45, 45) in the parent, which is inside the child.
TEST_F(HitTestTest, HiddenTransparentAndNonInteractiveViewsAndTheirSubviewsAreSkipped) {
    const struct {
        const char* situation;
        std::function<void(ui::View& parent, ui::View& child)> arrange;
        ui::Point point;
        const char* expected;
    } cases[] = {
        {"plain", [](ui::View&, ui::View&) {}, {70, 70}, "child"},
        {"child hidden", [](ui::View&, ui::View& c) { c.setHidden(true); }, {70, 70}, "parent"},
        {"child alpha 0.009",
         [](ui::View&, ui::View& c) { c.setAlpha(0.009); },
         {70, 70},
         "parent"},
        {"child alpha 0.01", [](ui::View&, ui::View& c) { c.setAlpha(0.01); }, {70, 70}, "child"},
        {"child without interaction",
         [](ui::View&, ui::View& c) { c.setUserInteractionEnabled(false); },
         {70, 70},
         "parent"},
        {"parent without interaction",
         [](ui::View& p, ui::View&) { p.setUserInteractionEnabled(false); },
         {70, 70},
         "root"},
        {"parent hidden", [](ui::View& p, ui::View&) { p.setHidden(true); }, {70, 70}, "root"},
        {"child outside the parent",
         [](ui::View&, ui::View& c) { c.setFrame(ui::Rect(80, 80, 50, 50)); },
         {140, 140},
         "child"},
        {"child's part outside the parent",
         [](ui::View&, ui::View& c) { c.setFrame(ui::Rect(80, 80, 50, 50)); },
         {160, 160},
         "root"},
        {"child on the far edge", [](ui::View&, ui::View&) {}, {110, 70}, "parent"},
        {"parent's content scrolled",
         [](ui::View& p, ui::View&) { p.setBounds(ui::Rect(40, 40, 100, 100)); },
         {55, 55},
         "child"},
    };
    // Each case arranges a new tree, so no change leaks into the next case.
    for (const auto& c : cases) {
        Tree fresh;
        c.arrange(*fresh.parent, *fresh.child);
        auto hit = fresh.root->hitTest(c.point);
        const std::string name = hit == fresh.child    ? "child"
                                 : hit == fresh.parent ? "parent"
                                 : hit == fresh.root   ? "root"
                                                       : "none";
        EXPECT_EQ(name, c.expected) << c.situation;
    }
}

// The sibling is added after the child and covers it; adding the child again moves it back to the
// top.
TEST_F(HitTestTest, TheLastSubviewIsOnTop) {
    auto sibling = std::make_shared<ui::View>(ui::Rect(0, 0, 100, 100));
    parent->addSubview(sibling);
    EXPECT_EQ(root->hitTest({70, 70}), sibling);
    parent->addSubview(child);
    EXPECT_EQ(root->hitTest({70, 70}), child);
}

// The turned bar covers x 80 to 120 and y 50 to 150, so (100, 60) hits it and (60, 100) does not.
// The offsets are checked with a tolerance because the turn leaves floating-point residue.
TEST_F(HitTestTest, TurnedViewsAreHitAndReportPointsInTheirOwnSpace) {
    // A 100 x 40 bar turned a quarter turn around its centre (100, 100) stands 40 x 100.
    auto bar = std::make_shared<TouchedView>(ui::Rect(50, 80, 100, 40));
    bar->setTransform(ui::Transform::rotation(std::numbers::pi / 2));
    root->addSubview(bar);
    EXPECT_EQ(root->hitTest({100, 60}), bar);
    EXPECT_NE(root->hitTest({60, 100}), bar);

    player.tapAt(*root, {100, 60});
    ASSERT_EQ(bar->touches.size(), 1u);
    EXPECT_NEAR(bar->touches[0].x, 10,
                1e-9);  // 40 above the centre is 40 left of it once turned back
    EXPECT_NEAR(bar->touches[0].y, 20, 1e-9);
}

// Order of events: the button takes its own tap ahead of the row's recogniser. The label takes no
// touches, so its tap goes to the row's recogniser, and so does a tap on the disabled button. With
// the row's recogniser disabled, the root's takes over. With neither, touchesBegan on root hears
// the label's centre (75, 20). It hears only that last tap, since recognised taps do not reach it.
TEST_F(HitTestTest, TapPrefersAControlThenTheNearestRecogniserThenTouchesBegan) {
    // A row with a recogniser, a button on it, a label (no interaction) beside the button.
    auto row = std::make_shared<ui::View>(ui::Rect(0, 0, 200, 40));
    auto button = std::make_shared<ui::Button>(ui::Rect(150, 0, 50, 40));
    auto label = std::make_shared<ui::Label>(ui::Rect(0, 0, 150, 40));
    row->addSubview(label);
    row->addSubview(button);
    root->addSubview(row);
    std::vector<std::string> heard;
    button->addTarget(
        this, [&](ui::Control&) { heard.push_back("button"); }, ui::ControlEvent::TouchUpInside);
    auto rowTap =
        std::make_shared<ui::TapGestureRecognizer>([&](auto&) { heard.push_back("row"); });
    auto rootTap =
        std::make_shared<ui::TapGestureRecognizer>([&](auto&) { heard.push_back("root"); });
    row->addGestureRecognizer(rowTap);
    root->addGestureRecognizer(rootTap);

    player.tap(*button);
    player.tap(*label);
    button->setEnabled(false);
    player.tap(*button);
    rowTap->setEnabled(false);
    player.tap(*label);
    root->removeGestureRecognizer(*rootTap);
    player.tap(*label);
    EXPECT_EQ(heard, (std::vector<std::string>{"button", "row", "row", "root"}));
    ASSERT_EQ(root->touches.size(), 1u);
    EXPECT_EQ(root->touches[0], (ui::Point{75, 20}));
}

// The page's recogniser ends editing. Tapping the button runs only the button and keeps the
// keyboard. Tapping a field moves or keeps the focus without the recogniser. The label takes no
// touches, so a tap on it reaches the page, which resigns the field.
TEST_F(HitTestTest, ATapOnAControlUnderARecogniserReachesTheControlWhileAFieldEdits) {
    // A page whose recogniser drops the keyboard: a button, two fields, a label beside them.
    auto page = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, 200, 200));
    auto button = std::make_shared<ui::Button>(ui::Rect(0, 0, 100, 40));
    auto editing = std::make_shared<ui::TextField>(ui::Rect(0, 50, 100, 40));
    auto other = std::make_shared<ui::TextField>(ui::Rect(0, 100, 100, 40));
    auto label = std::make_shared<ui::Label>(ui::Rect(100, 0, 100, 200));
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>{button, editing, other, label})
        page->addSubview(view);
    root->addSubview(page);
    std::vector<std::string> heard;
    button->addTarget(
        this, [&](ui::Control&) { heard.push_back("button"); }, ui::ControlEvent::TouchUpInside);
    page->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([&](auto&) {
        heard.push_back("page");
        editing->resignFirstResponder();
    }));
    const struct {
        const char* tapped;
        ui::Point point;
        std::vector<std::string> heard;
        std::shared_ptr<ui::TextField> keyboardAfter;
    } cases[] = {
        {"the button", {50, 20}, {"button"}, editing},
        {"the other field", {50, 120}, {}, other},
        {"the editing field", {50, 70}, {}, editing},
        {"beside the controls", {150, 100}, {"page"}, nullptr},
    };
    for (const auto& c : cases) {
        // Each case starts with the editing field focused again, even after the other field took
        // the focus.
        ASSERT_TRUE(editing->becomeFirstResponder());
        heard.clear();
        player.tapAt(*root, c.point);
        EXPECT_EQ(heard, c.heard) << c.tapped;
        EXPECT_EQ(ui::Keyboard::shared().firstResponder(), c.keyboardAfter) << c.tapped;
    }
}

// While the alert is shown, a tap finds no view. After its button is pressed, the same point hits
// the child again.
TEST_F(HitTestTest, TapsReachNothingWhileAnAlertIsShown) {
    auto alert = std::make_shared<ui::AlertView>("title", std::nullopt,
                                                 std::weak_ptr<ui::AlertViewDelegate>{}, "OK");
    alert->show();
    EXPECT_EQ(player.tapAt(*root, {70, 70}), nullptr);
    player.pressAlertButton("OK");
    EXPECT_EQ(player.tapAt(*root, {70, 70}), child);
}

}  // namespace
