#pragma once

#include <memory>

#include "libs/ZEuser/security/SecurityView.h"

// The new-password form of password recovery: the verified number (written by the recovery
// screen), a fixed line, the new password twice and "确 定". Pictures follow the status-bar
// orientation at creation and frames the status-bar orientation of each pass, on both device
// classes. Main thread only.
class ReinstallPwdView : public SecurityView {
public:
    ReinstallPwdView();

    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<ui::Label>& tipLabel() const { return tipLabel_; }
    const std::shared_ptr<CustomField>& passwordField() const { return passwordField_; }
    const std::shared_ptr<CustomField>& passwordAgainField() const { return passwordAgainField_; }
    const std::shared_ptr<ui::Button>& submitActionBtn() const { return submitActionBtn_; }

private:
    void layoutForm(const Pass& pass) override;
    std::shared_ptr<CustomField> makePasswordField(std::string placeholder);

    std::shared_ptr<ui::Label> nameLabel_;
    std::shared_ptr<ui::Label> tipLabel_;
    std::shared_ptr<CustomField> passwordField_;
    std::shared_ptr<CustomField> passwordAgainField_;
    std::shared_ptr<ui::Button> submitActionBtn_;
};
