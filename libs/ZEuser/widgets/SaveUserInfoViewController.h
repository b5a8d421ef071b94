#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libs/ZEuser/widgets/AccountLook.h"
#include "libs/ZEuser/widgets/SaveUserInfoDelegate.h"
#include "libs/ZEuser/widgets/UserNameListDelegate.h"
#include "platform/ui/TableViewController.h"

// The saved-accounts drop-down under the sign-in screen's user-name field: one row per name,
// in array order. The screen owns the data: it fills and trims the array in place, reloads the
// table, sizes, places, shows and hides the list. The list changes nothing itself; it passes a
// row's pick or removal on to its SaveUserInfoDelegate, and only for a row whose name it still
// holds, so a tap that arrives after the screen trimmed the array does nothing.
// Main thread only; the controller lives in a std::shared_ptr.
class SaveUserInfoViewController : public ui::TableViewController, public UserNameListDelegate {
public:
    SaveUserInfoViewController();

    std::vector<std::string>& userNameArray() { return userNameArray_; }
    // Not owned.
    std::shared_ptr<SaveUserInfoDelegate> saveUserInfoDelegate() const {
        return saveUserInfoDelegate_.lock();
    }
    void setSaveUserInfoDelegate(std::weak_ptr<SaveUserInfoDelegate> delegate) {
        saveUserInfoDelegate_ = std::move(delegate);
    }

    void userClickName(std::int32_t row) override;
    void userClickDelete(std::int32_t row) override;

    void viewDidLoad() override;
    int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
        ui::TableView& tableView, ui::IndexPath indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView& tableView,
                                                           ui::IndexPath indexPath) override;

private:
    bool holdsRow(std::int32_t row) const;

    AccountLook::DeviceClass device_;
    std::vector<std::string> userNameArray_;
    std::weak_ptr<SaveUserInfoDelegate> saveUserInfoDelegate_;
};
