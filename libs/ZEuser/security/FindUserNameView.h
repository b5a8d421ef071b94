#pragma once

#include <memory>

#include "libs/ZEuser/security/SecurityView.h"

// The user-name recovery form: a fixed line, the bound phone number and "下一步". Pictures
// follow the status-bar orientation at creation; a phone lays out by its own proportions, a
// tablet by the status bar. Main thread only.
class FindUserNameView : public SecurityView {
public:
    FindUserNameView();

    const std::shared_ptr<CustomField>& phoneNumberField() const { return phoneNumberField_; }
    const std::shared_ptr<ui::Label>& tipLabel() const { return tipLabel_; }
    const std::shared_ptr<ui::Button>& nextBtn() const { return nextBtn_; }

private:
    void layoutForm(const Pass& pass) override;

    std::shared_ptr<CustomField> phoneNumberField_;
    std::shared_ptr<ui::Label> tipLabel_;
    std::shared_ptr<ui::Button> nextBtn_;
};
