#pragma once

#include <memory>

#include "libs/ZEuser/security/SecurityView.h"

// The confirm-password form in front of binding another phone: the password, a fixed line, the
// signed-in name (written by the account menu) and "下一步". A phone lays out by its own
// proportions; a tablet has one layout. Main thread only.
class ChangeTelView : public SecurityView {
public:
    ChangeTelView();

    const std::shared_ptr<CustomField>& pwdField() const { return pwdField_; }
    const std::shared_ptr<ui::Label>& labelTitle() const { return labelTitle_; }
    const std::shared_ptr<ui::Label>& labelName() const { return labelName_; }
    const std::shared_ptr<ui::Button>& nextAction() const { return nextAction_; }

    // Empties the password field.
    void clearData();

private:
    void layoutForm(const Pass& pass) override;

    std::shared_ptr<CustomField> pwdField_;
    std::shared_ptr<ui::Label> labelTitle_;
    std::shared_ptr<ui::Label> labelName_;
    std::shared_ptr<ui::Button> nextAction_;
};
