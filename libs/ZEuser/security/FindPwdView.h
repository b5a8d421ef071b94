#pragma once

#include <memory>

#include "libs/ZEuser/security/SecurityView.h"

// The first form of password recovery: the bound phone number with the get-code button, the
// SMS code and "下一步". Pictures and the get-code title's font follow the status-bar
// orientation at creation; a phone lays out by its own proportions, a tablet by the status
// bar. Main thread only.
class FindPwdView : public SecurityView {
public:
    FindPwdView();

    const std::shared_ptr<CustomField>& phoneNumberField() const { return phoneNumberField_; }
    const std::shared_ptr<ui::Button>& sendVerificationCodeBtn() const {
        return sendVerificationCodeBtn_;
    }
    const std::shared_ptr<CustomField>& testCodeField() const { return testCodeField_; }
    const std::shared_ptr<ui::Button>& nextBtn() const { return nextBtn_; }

private:
    void layoutForm(const Pass& pass) override;

    std::shared_ptr<CustomField> phoneNumberField_;
    std::shared_ptr<ui::Button> sendVerificationCodeBtn_;
    std::shared_ptr<CustomField> testCodeField_;
    std::shared_ptr<ui::Button> nextBtn_;
};
