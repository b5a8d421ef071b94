#pragma once

#include <memory>

#include "libs/ZEuser/security/SecurityView.h"

// The change-password form: the signed-in name (written by whoever opens the screen), the
// current password, the new one twice and "确 定". Pictures follow the status-bar orientation
// at creation; frames follow the view's own proportions. Main thread only.
class ZEuser_ChangePasswordView : public SecurityView {
public:
    ZEuser_ChangePasswordView();

    const std::shared_ptr<ui::Label>& userNameLabel() const { return userNameLabel_; }
    const std::shared_ptr<CustomField>& oldPassword() const { return oldPassword_; }
    const std::shared_ptr<CustomField>& theNewPassword() const { return theNewPassword_; }
    const std::shared_ptr<CustomField>& theNewAgainPassword() const { return theNewAgainPassword_; }
    const std::shared_ptr<ui::Button>& submitActionBtn() const { return submitActionBtn_; }

private:
    void layoutForm(const Pass& pass) override;
    std::shared_ptr<CustomField> makePasswordField(std::string placeholder);

    std::shared_ptr<ui::Label> userNameLabel_;
    std::shared_ptr<CustomField> oldPassword_;
    std::shared_ptr<CustomField> theNewPassword_;
    std::shared_ptr<CustomField> theNewAgainPassword_;
    std::shared_ptr<ui::Button> submitActionBtn_;
};
