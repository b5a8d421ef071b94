#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "libs/ZEuser/widgets/AccountLook.h"
#include "libs/ZEuser/widgets/UserNameListDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

// One row of the saved-accounts list: a user name and its "清除" button over a background
// picture. A tap on the row reports the row it shows now (its index, set each time the table
// hands the cell out) as a pick; a tap on "清除" reports it as a removal, and nothing else.
// Fonts and pictures are chosen by device class at creation; the frames follow the
// status-bar orientation in every layout pass. Main thread only.
class SaveUserInfoCell : public ui::TableViewCell {
public:
    SaveUserInfoCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
    ~SaveUserInfoCell() override;

    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<ui::Button>& closeBtn() const { return closeBtn_; }
    std::int32_t index() const { return index_; }
    void setIndex(std::int32_t index) { index_ = index; }
    // Not owned.
    std::shared_ptr<UserNameListDelegate> userNameListDelegate() const {
        return userNameListDelegate_.lock();
    }
    void setUserNameListDelegate(std::weak_ptr<UserNameListDelegate> delegate) {
        userNameListDelegate_ = std::move(delegate);
    }

    void clickSelf();
    void clickClose();

    void layoutSubviews() override;

private:
    AccountLook::DeviceClass device_;
    std::shared_ptr<ui::Label> nameLabel_;
    std::shared_ptr<ui::Button> closeBtn_;
    std::shared_ptr<ui::ImageView> bgView_;
    std::int32_t index_ = 0;
    std::weak_ptr<UserNameListDelegate> userNameListDelegate_;
};
