/*
 * Drives KeyBoardTopBar, a toolbar holding previous, next, a flexible space and a hide item,
 * against three text fields the fixture makes. Tests call showBar with a current field, then press
 * items through the player or call showNext and showPrevious directly. They read the keyboard's
 * first responder and the enabled state of items found by title. The bar keeps its list and
 * current field between calls, and its position and slide animation are checked against the two
 * frames below.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libs/ZEpay/widgets/KeyBoardTopBar.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Keyboard.h"
#include "tests/ZEpay/widgets/PayWidgetTest.h"

namespace {

// The frame before any showBar and after hide, under the screen; kShown is where showBar slides
// the bar.
const ui::Rect kHidden(0, 480, 320, 44);
const ui::Rect kShown(0, 161, 320, 44);

class KeyBoardTopBarTest : public testing_support::PayWidgetTest {
protected:
    KeyBoardTopBarTest() {
        for (int i = 0; i < 3; ++i) fields.push_back(std::make_shared<ui::TextField>());
    }

    // Flattens the toolbar's items into titles, writing flexible spaces as "<space>", so a whole
    // item layout compares in one expectation.
    std::vector<std::string> titles() const {
        std::vector<std::string> shown;
        for (const auto& item : bar->view()->items()) {
            shown.push_back(item->isFlexibleSpace() ? "<space>" : item->title());
        }
        return shown;
    }
    // Returns the first item with that title; when none matches it records a test failure and
    // returns null.
    std::shared_ptr<ui::BarButtonItem> item(const std::string& title) const {
        for (const auto& item : bar->view()->items()) {
            if (item->title() == title) return item;
        }
        ADD_FAILURE() << "no item " << title;
        return nullptr;
    }
    // The field the shared keyboard treats as first responder, or null when no field has focus.
    static std::shared_ptr<ui::TextField> focused() {
        return ui::Keyboard::shared().firstResponder();
    }

    std::shared_ptr<KeyBoardTopBar> bar = KeyBoardTopBar::create();
    std::vector<std::shared_ptr<ui::TextField>> fields;
};

TEST_F(KeyBoardTopBarTest, StartsBelowTheScreenWithAllFourItems) {
    EXPECT_EQ(bar->view()->frame(), kHidden);
    EXPECT_EQ(bar->view()->barStyle(), ui::BarStyle::BlackTranslucent);
    EXPECT_EQ(titles(), (std::vector<std::string>{"上一项", "下一项", "<space>", "隐藏键盘"}));
    EXPECT_EQ(item("隐藏键盘")->style(), ui::BarButtonItemStyle::Bordered);
}

// Previous is enabled only when a field comes before the current one in the list, and next only
// when one follows it. A field outside the list, or a bar with no list, disables both, yet the bar
// still slides in.
TEST_F(KeyBoardTopBarTest, ButtonsAreEnabledByThePlaceOfTheCurrentFieldInTheList) {
    const auto outsider = std::make_shared<ui::TextField>();
    const struct {
        const char* name;
        std::size_t listed;  // how many of the three fields make the list
        std::shared_ptr<ui::TextField> current;
        bool previous;
        bool next;
    } cases[] = {
        {"first of three", 3, fields[0], false, true},
        {"second of three", 3, fields[1], true, true},
        {"last of three", 3, fields[2], true, false},
        {"only field", 1, fields[0], false, false},
        {"not in the list", 3, outsider, false, false},
        {"no list", 0, fields[1], false, false},
    };
    for (const auto& c : cases) {
        // A fresh bar for each case, so no list or current field carries over; a listed count of 0
        // leaves setTextFieldsArray uncalled.
        bar = KeyBoardTopBar::create();
        if (c.listed > 0) bar->setTextFieldsArray({fields.begin(), fields.begin() + c.listed});
        bar->showBar(c.current);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(item("上一项")->isEnabled(), c.previous);
        EXPECT_EQ(item("下一项")->isEnabled(), c.next);
        EXPECT_EQ(bar->view()->frame(), kShown);
        // showBar animates the frame over 0.3 seconds.
        EXPECT_EQ(ui::Animator::shared().lastDuration(*bar->view(), "frame"), 0.3);
    }
}

TEST_F(KeyBoardTopBarTest, PreviousAndNextMoveTheFocusAlongTheListAndStopAtItsEnds) {
    bar->setTextFieldsArray(fields);
    ASSERT_TRUE(fields[1]->becomeFirstResponder());
    bar->showBar(fields[1]);

    // From the middle field, next moves the focus to the last field and that disables next;
    // calling showNext there changes nothing.
    player.press(*item("下一项"));
    EXPECT_EQ(focused(), fields[2]);
    EXPECT_FALSE(item("下一项")->isEnabled());
    bar->showNext();  // at the end: nothing
    EXPECT_EQ(focused(), fields[2]);

    player.press(*item("上一项"));
    player.press(*item("上一项"));
    EXPECT_EQ(focused(), fields[0]);
    EXPECT_FALSE(item("上一项")->isEnabled());
    EXPECT_TRUE(item("下一项")->isEnabled());
    bar->showPrevious();  // at the start: nothing
    EXPECT_EQ(focused(), fields[0]);
}

// When the current field is not in the list, or there is no list at all, both moves leave the
// focus where it is.
TEST_F(KeyBoardTopBarTest, FocusStaysWhenTheCurrentFieldIsNotListedOrThereIsNoList) {
    const auto outsider = std::make_shared<ui::TextField>();
    ASSERT_TRUE(outsider->becomeFirstResponder());
    bar->showBar(outsider);
    bar->showNext();
    bar->showPrevious();
    EXPECT_EQ(focused(), outsider);

    bar->setTextFieldsArray(fields);
    bar->showBar(outsider);
    bar->showNext();
    bar->showPrevious();
    EXPECT_EQ(focused(), outsider);
}

TEST_F(KeyBoardTopBarTest, WithoutPreviousAndNextTheBarHoldsOnlySpaceAndHide) {
    bar->setAllowShowPreAndNext(false);
    EXPECT_EQ(titles().size(), 4u);  // only the next showBar applies it
    bar->showBar(fields[0]);
    // With previous and next turned off, the rebuilt items hold just the space and hide; turning
    // them back on restores all four at the next showBar.
    EXPECT_EQ(titles(), (std::vector<std::string>{"<space>", "隐藏键盘"}));
    bar->setAllowShowPreAndNext(true);
    bar->showBar(fields[0]);
    EXPECT_EQ(titles(), (std::vector<std::string>{"上一项", "下一项", "<space>", "隐藏键盘"}));
}

TEST_F(KeyBoardTopBarTest, HideTakesTheFocusAwayAndSlidesTheBarOut) {
    player.press(*item("隐藏键盘"));  // no current field: only the slide
    EXPECT_EQ(bar->view()->frame(), kHidden);

    bar->setTextFieldsArray(fields);
    ASSERT_TRUE(fields[2]->becomeFirstResponder());
    bar->showBar(fields[2]);
    // With a current field, hide also ends its editing so that no field is first responder, and it
    // slides the bar out over the same 0.3 seconds as showing.
    player.press(*item("隐藏键盘"));
    EXPECT_EQ(focused(), nullptr);
    EXPECT_FALSE(fields[2]->isEditing());
    EXPECT_EQ(bar->view()->frame(), kHidden);
    EXPECT_EQ(ui::Animator::shared().lastDuration(*bar->view(), "frame"), 0.3);

    player.press(*item("上一项"));  // the hidden field is still the current one
    EXPECT_EQ(focused(), fields[1]);
}

// The toolbar view is kept after the bar object is released; pressing each of its items afterwards
// leaves the focus on the first field.
TEST_F(KeyBoardTopBarTest, ItemsOfABarThatOutlivesItsObjectDoNothing) {
    bar->setTextFieldsArray(fields);
    ASSERT_TRUE(fields[0]->becomeFirstResponder());
    bar->showBar(fields[0]);
    const auto toolbar = bar->view();
    bar.reset();
    for (const auto& item : toolbar->items()) player.press(*item);
    EXPECT_EQ(focused(), fields[0]);
}

}  // namespace
