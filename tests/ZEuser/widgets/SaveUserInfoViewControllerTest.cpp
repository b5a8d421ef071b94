/*
 * Checks the saved-user list of the sign-in screen: cell frames per device class and orientation,
 * and rows that show the names in order. It checks that taps on a row's name or clear button reach
 * the delegate as "name N" or "delete N", and that a reused cell reports the row it shows now. It
 * also covers rows the owner already removed and taps with no delegate. listOf sets a list up as
 * its owner does, and RecordingScreen keeps each delegate call as a string so whole call orders
 * compare as one vector.
 */
#include "libs/ZEuser/widgets/SaveUserInfoViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "libs/ZEuser/widgets/SaveUserInfoCell.h"
#include "platform/foundation/Log.h"
#include "tests/ZEuser/widgets/WidgetPictures.h"

namespace {

using ui::InterfaceOrientation;
using ui::Rect;
using ui::UserInterfaceIdiom;

// The sign-in screen's side: every call in order, "name 1" or "delete 2".
class RecordingScreen : public SaveUserInfoDelegate {
public:
    void userClickName(std::int32_t row) override { calls.push_back("name " + std::to_string(row)); }
    void userClickDelete(std::int32_t row) override {
        calls.push_back("delete " + std::to_string(row));
    }
    // Appended in call order; tests compare the whole vector, which checks both the order and the
    // absence of extra calls.
    std::vector<std::string> calls;
};

class SaveUserInfoTest : public WidgetPictures {
protected:
    // The list as the sign-in screen sets it up: names filled in place, then a reload.
    std::shared_ptr<SaveUserInfoViewController> listOf(std::vector<std::string> names,
                                                        double width = 300) {
        auto list = std::make_shared<SaveUserInfoViewController>();
        list->setSaveUserInfoDelegate(screen);
        // The names are assigned through the returned reference; the table sees them only after
        // the reloadData below.
        list->userNameArray() = std::move(names);
        list->tableView()->setFrame(Rect(0, 0, width, 200));
        list->tableView()->reloadData();
        list->tableView()->layoutIfNeeded();
        return list;
    }

    static std::shared_ptr<SaveUserInfoCell> cellAt(SaveUserInfoViewController& list, int row) {
        // Returns null when the row has no cell or the cell is another type; the frame test
        // asserts on that.
        return std::dynamic_pointer_cast<SaveUserInfoCell>(
            list.tableView()->cellForRowAtIndexPath({0, row}));
    }

    // The background lies just above the cell's content view, under the button and the name.
    static Rect backgroundOf(const SaveUserInfoCell& cell) { return cell.subviews()[1]->frame(); }

    std::shared_ptr<RecordingScreen> screen = std::make_shared<RecordingScreen>();
};

TEST_F(SaveUserInfoTest, CellFramesFollowDeviceClassAndStatusBarFromTheCellsWholeSize) {
    const auto Phone = UserInterfaceIdiom::Phone;
    const auto Pad = UserInterfaceIdiom::Pad;
    // Phone rows are 45 high and tablet rows 75. On a phone the close button starts 45 from the
    // right edge (300 − 45 = 255), and the name runs from 33 up to it (33 + 222 = 255). The
    // background fills the cell only in phone portrait. In other cases it overhangs: 2.5 each side
    // on a phone, 2.5 left and 3.5 right on a tablet in portrait, 3.5 each side in landscape.
    const struct {
        UserInterfaceIdiom idiom;
        InterfaceOrientation orientation;
        double tableWidth;
        Rect cell;
        Rect close;
        Rect name;
        Rect background;
    } cases[] = {
        {Phone, InterfaceOrientation::Portrait, 300, {0, 0, 300, 45}, {255, 14, 40, 20},
         {33, 16, 222, 20}, {0, 0, 300, 45}},
        {Phone, InterfaceOrientation::LandscapeRight, 300, {0, 0, 300, 45}, {255, 14, 40, 20},
         {33, 16, 222, 20}, {-2.5, 0, 305, 45}},
        {Phone, InterfaceOrientation::PortraitUpsideDown, 300.7, {0, 0, 300.7, 45},
         {255, 14, 40, 20}, {33, 16, 222, 20}, {-2.5, 0, 305, 45}},
        {Pad, InterfaceOrientation::Portrait, 500, {0, 0, 500, 75}, {426, 22, 49, 30},
         {54.5, 22, 390.5, 30}, {-2.5, 0, 506, 75}},
        {Pad, InterfaceOrientation::LandscapeLeft, 500, {0, 0, 500, 75}, {426, 22, 49, 30},
         {54.5, 22, 390.5, 30}, {-3.5, 0, 507, 75}},
    };
    // The 300.7-wide table expects the same close, name and background frames as the 300-wide one,
    // so the fractional width moves none of them.
    for (const auto& c : cases) {
        useDevice(c.idiom, c.orientation);
        auto list = listOf({"alice", "bob"}, c.tableWidth);
        auto cell = cellAt(*list, 0);
        ASSERT_TRUE(cell);

        EXPECT_EQ(cell->frame(), c.cell);
        // Row 1 starts at the first row's height, so rows stack at the fixed cell height with no
        // gap.
        EXPECT_EQ(list->tableView()->rectForRowAtIndexPath({0, 1})->y(), c.cell.height());
        EXPECT_EQ(cell->closeBtn()->frame(), c.close) << c.tableWidth;
        EXPECT_EQ(cell->nameLabel()->frame(), c.name) << c.tableWidth;
        EXPECT_EQ(backgroundOf(*cell), c.background) << c.tableWidth;
    }
}

TEST_F(SaveUserInfoTest, RowsShowTheNamesInOrderOnAQuietTable) {
    auto list = listOf({"alice", "bob", "carol"});
    auto table = list->tableView();
    EXPECT_EQ(table->separatorStyle(), ui::TableViewCellSeparatorStyle::None);
    EXPECT_FALSE(table->bounces());
    ASSERT_EQ(table->numberOfRowsInSection(0), 3);
    for (int row = 0; row < 3; ++row) {
        auto cell = cellAt(*list, row);
        EXPECT_EQ(cell->nameLabel()->text(), list->userNameArray()[row]);
        // Each cell's index equals its row; the taps below report through it.
        EXPECT_EQ(cell->index(), row);
        EXPECT_EQ(cell->selectionStyle(), ui::TableViewCellSelectionStyle::None);
        EXPECT_EQ(cell->closeBtn()->currentTitle(), "清除");
    }

    // An empty list gives zero rows.
    EXPECT_EQ(listOf({})->tableView()->numberOfRowsInSection(0), 0);
}

TEST_F(SaveUserInfoTest, ATapOnARowPicksItAndATapOnClearReachesOnlyThatButton) {
    auto list = listOf({"alice", "bob", "carol"});
    auto& table = *list->tableView();

    player.tap(*cellAt(*list, 1)->nameLabel());
    // x 20 is left of the name label's x of 33, so a tap anywhere on the row picks it, not only a
    // tap on the label.
    player.tapAt(table, {20, 100});  // row 2, left of its name
    // The clear button is the view hit, and only "delete 2" follows, with no "name 2", so its tap
    // does not also pick the row.
    EXPECT_EQ(player.tap(*cellAt(*list, 2)->closeBtn()), cellAt(*list, 2)->closeBtn());
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"name 1", "name 2", "delete 2"}));

    EXPECT_EQ(list->userNameArray().size(), 3u) << "the list changes no names itself";
    EXPECT_FALSE(table.indexPathForSelectedRow()) << "the table's own selection is not used";
}

TEST_F(SaveUserInfoTest, AReusedCellReportsTheRowItShowsNow) {
    auto list = listOf({"alice", "bob", "carol"});
    // Keeps row 2's cell, then shrinks the list to one name and reloads.
    auto carol = cellAt(*list, 2);
    list->userNameArray() = {"carol"};
    list->tableView()->reloadData();
    list->tableView()->layoutIfNeeded();
    ASSERT_EQ(cellAt(*list, 0), carol) << "the table handed out the last one kept for reuse";

    // The reused cell once showed row 2 and now reports row 0, so it takes its row from its latest
    // configuration.
    player.tap(*cellAt(*list, 0)->closeBtn());
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"delete 0"}));
}

TEST_F(SaveUserInfoTest, ATapOnARowTheOwnerAlreadyRemovedDoesNothing) {
    auto list = listOf({"alice", "bob", "carol"});
    list->userNameArray().pop_back();  // removed, not reloaded yet
    ns::LogCapture log;

    // Row 2's cell still shows, but its row is past the end of the names. Its name and clear taps
    // reach no delegate and each leaves one log line naming row 2, while row 1 still reports
    // "delete 1".
    player.tap(*cellAt(*list, 2)->nameLabel());
    player.tap(*cellAt(*list, 2)->closeBtn());
    player.tap(*cellAt(*list, 1)->closeBtn());
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"delete 1"}));
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("row 2"));
}

// The taps reach the row; with nobody to hear them they change nothing and are not kept for a
// screen that comes later.
TEST_F(SaveUserInfoTest, WithoutADelegateOrItsOperationsTapsDoNothing) {
    auto list = listOf({"alice"});
    // Drops the fixture's only reference to the recorder.
    screen.reset();
    ns::LogCapture log;
    // The button is still the view hit, though nobody hears it.
    EXPECT_EQ(player.tap(*cellAt(*list, 0)->closeBtn()), cellAt(*list, 0)->closeBtn());
    player.tap(*cellAt(*list, 0)->nameLabel());

    // A delegate whose operations are not overridden: taps reach it and change nothing.
    auto silent = std::make_shared<SaveUserInfoDelegate>();
    list->setSaveUserInfoDelegate(silent);
    EXPECT_EQ(player.tap(*cellAt(*list, 0)->closeBtn()), cellAt(*list, 0)->closeBtn());
    player.tap(*cellAt(*list, 0)->nameLabel());

    // Names, row count and selection stay as they were, and nothing is logged, since row 0 exists
    // throughout.
    EXPECT_EQ(list->userNameArray(), std::vector<std::string>{"alice"});
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_FALSE(list->tableView()->indexPathForSelectedRow());
    EXPECT_TRUE(log.lines().empty()) << "the row was held all along";

    const auto later = std::make_shared<RecordingScreen>();
    // Only taps made after the new delegate is set reach it; the four earlier taps are not
    // replayed.
    list->setSaveUserInfoDelegate(later);
    player.tap(*cellAt(*list, 0)->nameLabel());
    EXPECT_EQ(later->calls, (std::vector<std::string>{"name 0"}));
}

}  // namespace
