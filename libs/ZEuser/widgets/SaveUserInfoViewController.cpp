/*
 * Lists the saved user names as table rows, one `SaveUserInfoCell` per name; reused cells are
 * relabelled each time the table asks for one. The controller is every cell's delegate: a tap
 * reaches `userClickName` or `userClickDelete`, which check that the row still exists and pass it
 * on to the owning screen's weakly held delegate. Row height depends only on device class.
 */
#include "libs/ZEuser/widgets/SaveUserInfoViewController.h"

#include "libs/ZEuser/widgets/SaveUserInfoCell.h"
#include "platform/foundation/Log.h"

namespace {

const std::string kCellIdentifier = "Cell";
constexpr double kPhoneRowHeight = 45;
constexpr double kTabletRowHeight = 75;

}  // namespace

SaveUserInfoViewController::SaveUserInfoViewController()
    : ui::TableViewController(ui::TableViewStyle::Plain), device_(AccountLook::deviceClass()) {}

void SaveUserInfoViewController::viewDidLoad() {
    auto table = tableView();
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    // No separators, and no bounce past either end of the list.
    table->setBounces(false);
}

bool SaveUserInfoViewController::holdsRow(std::int32_t row) const {
    // The sign check comes before the cast, so a negative row is never converted to a huge size.
    // Example: with 3 names, rows 0 to 2 pass, and row 3 from a stale cell is logged and dropped.
    if (row >= 0 && static_cast<std::size_t>(row) < userNameArray_.size()) return true;
    ns::log("saved accounts: a tap on row " + std::to_string(row) +
            ", which the list no longer holds, is ignored");
    return false;
}

void SaveUserInfoViewController::userClickName(std::int32_t row) {
    if (!holdsRow(row)) return;
    if (auto delegate = saveUserInfoDelegate_.lock()) delegate->userClickName(row);
}

void SaveUserInfoViewController::userClickDelete(std::int32_t row) {
    if (!holdsRow(row)) return;
    if (auto delegate = saveUserInfoDelegate_.lock()) delegate->userClickDelete(row);
}

int SaveUserInfoViewController::tableViewNumberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(userNameArray_.size());
}

std::shared_ptr<ui::TableViewCell> SaveUserInfoViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, ui::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<SaveUserInfoCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        // Made only when the table returns nothing reusable. The delegate is set once here, since
        // reused cells keep it. `shared_from_this` requires the controller to be owned by a shared
        // pointer.
        cell = std::make_shared<SaveUserInfoCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setUserNameListDelegate(
            std::static_pointer_cast<SaveUserInfoViewController>(shared_from_this()));
    }
    // Set again each time, so a reused cell reports the row it shows now.
    cell->setIndex(indexPath.row);
    // Indexes without a bounds check, relying on the table to ask only for rows below the count
    // returned above.
    cell->nameLabel()->setText(userNameArray_[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

std::optional<double> SaveUserInfoViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                                   ui::IndexPath) {
    return AccountLook::byDeviceClass(device_, kPhoneRowHeight, kTabletRowHeight);
}
