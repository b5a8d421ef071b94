/*
 * Tests for buttons, actions, the spinner, scroll views, the page control, a table view with
 * reusable cells and a toolbar. Each test builds its own views and drives them through `player`,
 * which taps, drags, presses items and runs pending layout. The expected frames follow from plain
 * centring and clamping arithmetic, worked out beside each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewController.h"
#include "platform/ui/Toolbar.h"
#include "tests/support/UiTest.h"

namespace {

// Adds nothing to UiTest; the tests reach `player` through it.
class ControlsTest : public testing_support::UiTest {};

// A Disabled look with no value of its own falls back to the Normal one, and the title label
// always shows the look for the button's current state.
TEST_F(ControlsTest, ButtonLooksFallBackToTheNormalStateAndFollowTheState) {
    ui::Button button;
    button.setTitle("立即注册", ui::ControlState::Normal);
    button.setTitleColor(ui::Color::rgb255(52, 152, 219), ui::ControlState::Normal);
    // No Disabled title is set yet, so the Normal title is returned.
    EXPECT_EQ(button.titleForState(ui::ControlState::Disabled), "立即注册");
    button.setTitle("确 定", ui::ControlState::Disabled);
    // The button is still enabled, so the new Disabled title does not reach the label.
    EXPECT_EQ(button.titleLabel()->text(), "立即注册");

    // Disabling switches the current state: the label takes the Disabled title, but the colour
    // keeps the Normal value because Disabled has none.
    button.setEnabled(false);
    EXPECT_EQ(button.currentTitle(), "确 定");
    EXPECT_EQ(button.titleLabel()->text(), "确 定");
    EXPECT_EQ(button.titleLabel()->textColor(), ui::Color::rgb255(52, 152, 219));

    ui::Button plain;
    // With no title in any state there is nothing to fall back to, while the colour has a default
    // of white(1).
    EXPECT_EQ(plain.currentTitle(), std::nullopt);
    EXPECT_EQ(plain.currentTitleColor(), ui::Color::white(1));
    EXPECT_EQ(plain.subviews().size(), 2u);  // picture and title, below anything a screen adds
}

// Text of the fixed-advance measurer: each character as wide as the font size, lines as high.
TEST_F(ControlsTest, ButtonTitleTakesItsTextsSizeCentredWithinTheButton) {
    // Worked cases: "确 定" is 3 characters, so 36 x 12, and in 100 x 40 it sits at ((100-36)/2,
    // (40-12)/2) = (32, 14). Seven characters give 84 wide at x 11.75, whatever the label's
    // alignment. Twelve characters would be 144 wide, which is clamped to the button's 107.5 at x
    // 0. A 40-high font is clamped to 36 at y 0. An empty title is a zero-size frame at the
    // centre.
    const struct {
        const char* what;
        ui::Size button;
        const char* title;
        double fontSize;
        ui::TextAlignment alignment;
        ui::Rect expected;
    } cases[] = {
        {"centred", {100, 40}, "确 定", 12, ui::TextAlignment::Center, {32, 14, 36, 12}},
        {"right-aligned label, still centred", {107.5, 36}, "点击获取验证码", 12,
         ui::TextAlignment::Right, {11.75, 12, 84, 12}},
        {"wider than the button", {107.5, 36}, "验证码已发送(180s)", 12, ui::TextAlignment::Right,
         {0, 12, 107.5, 12}},
        {"taller than the button", {200, 36}, "确定", 40, ui::TextAlignment::Center,
         {60, 0, 80, 36}},
        {"no title", {100, 40}, "", 12, ui::TextAlignment::Center, {50, 20, 0, 0}},
    };
    // Each case gets a new button, so no earlier layout carries over.
    for (const auto& c : cases) {
        auto button = std::make_shared<ui::Button>(ui::Rect({}, c.button));
        button->titleLabel()->setFont(ui::Font::systemFont(c.fontSize));
        button->titleLabel()->setTextAlignment(c.alignment);
        // The font and alignment are set before the title; layoutIfNeeded then places the label
        // once.
        button->setTitle(c.title, ui::ControlState::Normal);
        button->layoutIfNeeded();
        EXPECT_EQ(button->titleLabel()->frame(), c.expected) << c.what;
    }
}

// Changing the title only marks the button; the label moves on the next layout pass. "获取" is 24
// wide, so x = (107.5-24)/2 = 41.75.
TEST_F(ControlsTest, ANewTitleIsPlacedAtTheNextPass) {
    auto button = std::make_shared<ui::Button>(ui::Rect(0, 0, 107.5, 36));
    button->titleLabel()->setFont(ui::Font::systemFont(12));
    button->setTitle("点击获取验证码", ui::ControlState::Normal);
    button->layoutIfNeeded();
    button->setTitle("获取", ui::ControlState::Normal);
    EXPECT_TRUE(button->needsLayout());
    // Advancing by zero is enough for the pending pass to run, as the frame check below shows.
    player.advance(0);
    EXPECT_EQ(button->titleLabel()->frame(), ui::Rect(41.75, 12, 24, 12));
}

// Actions are keyed by owner and event. Removing one owner's actions for an event leaves its other
// events alone, and an action may remove itself while the tap is being handled.
TEST_F(ControlsTest, ActionsAreRemovedByTheirOwnerAndMayRemoveThemselves) {
    auto button = std::make_shared<ui::Button>(ui::Rect(0, 0, 50, 30));
    std::vector<std::string> heard;
    // The ints serve only as two distinct owner addresses.
    int screen = 0, other = 0;
    button->addTarget(
        &screen, [&](ui::Control&) { heard.push_back("regBtn"); }, ui::ControlEvent::TouchUpInside);
    button->addTarget(
        &other,
        [&](ui::Control& sender) {
            heard.push_back("other");
            // This removes the running action during dispatch; it is heard on the first tap only.
            sender.removeTarget(&other, ui::ControlEvent::TouchUpInside);
        },
        ui::ControlEvent::TouchUpInside);
    button->addTarget(
        &screen, [&](ui::Control&) { heard.push_back("changed"); },
        ui::ControlEvent::EditingChanged);

    // Both TouchUpInside actions run, in the order they were added; the EditingChanged action is
    // not run by a tap.
    player.tap(*button);
    // This removes only the screen's TouchUpInside action. Its EditingChanged action stays, as the
    // last count shows.
    button->removeTarget(&screen, ui::ControlEvent::TouchUpInside);
    button->addTarget(
        &screen, [&](ui::Control&) { heard.push_back("popToContro"); },
        ui::ControlEvent::TouchUpInside);
    player.tap(*button);
    EXPECT_EQ(heard, (std::vector<std::string>{"regBtn", "other", "popToContro"}));
    EXPECT_EQ(button->actionCount(ui::ControlEvent::TouchUpInside), 1u);
    EXPECT_EQ(button->actionCount(ui::ControlEvent::EditingChanged), 1u);
}

// WhiteLarge starts at 37 x 37 and Gray at 20 x 20. By default the spinner is hidden whenever it
// is stopped; with that turned off and the view shown, stopping leaves it visible.
TEST_F(ControlsTest, SpinnerIsHiddenWhileStoppedUnlessToldOtherwise) {
    ui::ActivityIndicatorView large(ui::ActivityIndicatorViewStyle::WhiteLarge);
    EXPECT_EQ(large.frame(), ui::Rect(0, 0, 37, 37));
    EXPECT_TRUE(large.isHidden());
    large.startAnimating();
    EXPECT_FALSE(large.isHidden());
    large.stopAnimating();
    EXPECT_TRUE(large.isHidden());

    ui::ActivityIndicatorView gray(ui::ActivityIndicatorViewStyle::Gray);
    EXPECT_EQ(gray.frame().size, (ui::Size{20, 20}));
    gray.setHidesWhenStopped(false);
    gray.setHidden(false);
    gray.startAnimating();
    gray.stopAnimating();
    EXPECT_FALSE(gray.isHidden());
    EXPECT_FALSE(gray.isAnimating());
}

// Records each end of drag and end of deceleration, with the offset at that moment as text.
class RecordingScrollDelegate : public ui::ScrollViewDelegate {
public:
    void scrollViewDidEndDraggingWillDecelerate(ui::ScrollView& view, bool decelerate) override {
        calls.push_back(std::string("dragged ") + ui::toString(view.contentOffset()) +
                        (decelerate ? " decelerating" : ""));
    }
    void scrollViewDidEndDecelerating(ui::ScrollView& view) override {
        calls.push_back("stopped " + ui::toString(view.contentOffset()));
    }
    std::vector<std::string> calls;
};

// A 278-wide view over 834 of content can rest between 0 and 834-278 = 556. When paging, the
// offset rounds to the nearest page: 300/278 ≈ 1.08 → 278, 400 → 278, 430/278 ≈ 1.55 → 556, and
// 900 is clamped to 556. Without paging, 300 stays put, while (-40, 20) clamps to (0, 0) because a
// content height of 0 leaves no vertical room.
TEST_F(ControlsTest, DraggedContentComesToRestInsideTheContentAndOnAPageWhilePaging) {
    const struct {
        bool paging;
        ui::Point drag;
        ui::Point rest;
    } cases[] = {
        {true, {300, 0}, {278, 0}}, {true, {400, 0}, {278, 0}},  {true, {430, 0}, {556, 0}},
        {true, {900, 0}, {556, 0}}, {false, {300, 0}, {300, 0}}, {false, {-40, 20}, {0, 0}},
    };
    for (const auto& c : cases) {
        auto pages = std::make_shared<ui::ScrollView>(ui::Rect(0, 5, 278, 141));
        // A height of 0 means no vertical scrolling at all.
        pages->setContentSize({278 * 3, 0});
        pages->setPagingEnabled(c.paging);
        // With no deceleration, the offset is the resting place as soon as the drag ends.
        pages->endDragging(c.drag, ui::Deceleration::None);
        EXPECT_EQ(pages->contentOffset(), c.rest) << ui::toString(c.drag);
    }
}

// Content 300 high in a 100-high view allows offsets up to 200. A drag with no deceleration ends
// with no "stopped" call. The decelerating drag to 500 already reports the clamped 200, then
// reports the stop there.
TEST_F(ControlsTest, ScrollDelegateHearsTheEndOfTheDragAndOfTheDeceleration) {
    auto scroll = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, 100, 100));
    auto delegate = std::make_shared<RecordingScrollDelegate>();
    scroll->setDelegate(delegate);
    scroll->setContentSize({100, 300});
    player.drag(*scroll, {0, 50}, ui::Deceleration::None);
    player.drag(*scroll, {0, 500}, ui::Deceleration::Decelerates);
    EXPECT_EQ(delegate->calls,
              (std::vector<std::string>{"dragged {0, 50}", "dragged {0, 200} decelerating",
                                        "stopped {0, 200}"}));
}

// With no pages the current page stays 0, and later it is clamped to the last page. Dots are 7
// wide with a 16 step, so three dots span 39 and start at (100-39)/2 = 30.5, at y (20-7)/2 = 6.5.
// The third dot sits at 30.5 + 2*16 = 62.5. Shrinking to 2 pages pulls page 2 back to 1 and drops
// a dot, and a negative count gives page 0.
TEST_F(ControlsTest, PageControlHoldsItsPageInRangeAndHasOneDotViewPerPage) {
    auto dots = std::make_shared<ui::PageControl>(ui::Rect(0, 0, 100, 20));
    dots->setCurrentPage(2);
    EXPECT_EQ(dots->currentPage(), 0);
    dots->setNumberOfPages(3);
    dots->setCurrentPage(5);
    EXPECT_EQ(dots->currentPage(), 2);
    ASSERT_EQ(dots->subviews().size(), 3u);
    EXPECT_NE(std::dynamic_pointer_cast<ui::ImageView>(dots->subviews()[0]), nullptr);
    EXPECT_EQ(dots->subviews()[0]->frame(), ui::Rect(30.5, 6.5, 7, 7));
    EXPECT_EQ(dots->subviews()[2]->frame(), ui::Rect(62.5, 6.5, 7, 7));
    dots->setNumberOfPages(2);
    EXPECT_EQ(dots->currentPage(), 1);
    EXPECT_EQ(dots->subviews().size(), 2u);
    dots->setNumberOfPages(-1);
    EXPECT_EQ(dots->currentPage(), 0);
}

// A data source with one "Cell" kind. It builds a cell only when the table has none to reuse,
// counting builds in `made`, and records picks and clear-button taps in `heard`.
class NameList : public ui::TableViewController {
public:
    int tableViewNumberOfRowsInSection(ui::TableView&, int) override {
        return static_cast<int>(names.size());
    }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
        ui::TableView& table, ui::IndexPath indexPath) override {
        // This is null when no cell is free to reuse, which is the only case where a new cell is
        // built.
        auto cell = table.dequeueReusableCellWithIdentifier("Cell");
        if (!cell) {
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "Cell");
            auto label = std::make_shared<ui::Label>(ui::Rect(0, 0, 100, 20));
            auto clear = std::make_shared<ui::Button>(ui::Rect(200, 0, 40, 20));
            clear->addTarget(
                this,
                [this, cell = std::weak_ptr<ui::TableViewCell>(cell)](ui::Control&) {
                    heard.push_back("clear " + std::to_string(cell.lock()->tag()));
                },
                ui::ControlEvent::TouchUpInside);
            // The label and button come after one view the cell already holds, hence index 1 for
            // the label and 2 for the button.
            cell->addSubview(label);
            cell->addSubview(clear);
            ++made;
        }
        // The tag is set for new and reused cells alike, so it always matches the row being shown.
        cell->setTag(indexPath.row);
        std::static_pointer_cast<ui::Label>(cell->subviews()[1])
            ->setText(names[static_cast<std::size_t>(indexPath.row)]);
        return cell;
    }
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override {
        // Every row is 45 high: three rows make 135, the whole table height.
        return 45;
    }
    void tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) override {
        heard.push_back("pick " + std::to_string(indexPath.row));
    }

    std::vector<std::string> names;
    std::vector<std::string> heard;
    int made = 0;
};

// Three rows build three cells. The second reload needs two and builds none, so reuse works across
// reloads. The second row's frame starts at 1 * 45.
TEST_F(ControlsTest, TableReusesCellsAcrossReloadsAndTellsPicksApartFromButtons) {
    auto list = std::make_shared<NameList>();
    auto table = list->tableView();
    table->setFrame(ui::Rect(0, 0, 259, 135));
    list->names = {"A", "a", "b"};
    table->reloadData();
    EXPECT_EQ(table->contentSize(), (ui::Size{259, 135}));
    EXPECT_EQ(list->made, 3);

    list->names = {"b", "c"};
    table->reloadData();
    EXPECT_EQ(list->made, 3);
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    auto second = table->cellForRowAtIndexPath({0, 1});
    EXPECT_EQ(second->frame(), ui::Rect(0, 45, 259, 45));
    EXPECT_EQ(second->tag(), 1);  // a reused cell reports its new row

    // The label takes no touches, so the tap falls to the cell and selects row 1; the button's tap
    // is heard as a clear, not a pick.
    player.tap(*second->subviews()[1]);  // the name label takes no touches: a pick
    player.tap(*second->subviews()[2]);
    EXPECT_EQ(list->heard, (std::vector<std::string>{"pick 1", "clear 1"}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (ui::IndexPath{0, 1}));

    // With no rows the content height drops to 0 and the selection is cleared.
    list->names.clear();
    table->reloadData();
    EXPECT_EQ(table->contentSize().height, 0);
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
}

// Only the enabled item counts a press; a disabled item and the flexible space do nothing when
// pressed.
TEST_F(ControlsTest, DisabledBarItemsIgnoreThePlayer) {
    int pressed = 0;
    auto hide = std::make_shared<ui::BarButtonItem>("隐藏键盘", ui::BarButtonItemStyle::Bordered,
                                                    [&](ui::BarButtonItem&) { ++pressed; });
    ui::Toolbar bar(ui::Rect(0, 480, 320, 44));
    bar.setItems({ui::BarButtonItem::flexibleSpace(), hide});
    player.press(*bar.items()[1]);
    hide->setEnabled(false);
    player.press(*hide);
    player.press(*bar.items()[0]);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(bar.items()[0]->isFlexibleSpace());
}

}  // namespace
