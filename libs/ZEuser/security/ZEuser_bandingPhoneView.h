#pragma once

#include <memory>

#include "libs/ZEuser/security/SecurityView.h"

// The bind-phone form: a fixed line, the signed-in name (written by whoever opens the screen),
// the phone number with the get-code button, the SMS code and "立即绑定". Pictures follow the
// status-bar orientation at creation; a phone lays out by its own proportions, a tablet by the
// status bar. Main thread only.
class ZEuser_bandingPhoneView : public SecurityView {
public:
    ZEuser_bandingPhoneView();

    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<CustomField>& phoneNumberField() const { return phoneNumberField_; }
    const std::shared_ptr<ui::Button>& sendVerificationCodeBtn() const {
        return sendVerificationCodeBtn_;
    }
    const std::shared_ptr<CustomField>& testCodeField() const { return testCodeField_; }
    const std::shared_ptr<ui::Button>& affirmBtn() const { return affirmBtn_; }

private:
    void layoutForm(const Pass& pass) override;

    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> nameLabel_;
    std::shared_ptr<CustomField> phoneNumberField_;
    std::shared_ptr<ui::Button> sendVerificationCodeBtn_;
    std::shared_ptr<CustomField> testCodeField_;
    std::shared_ptr<ui::Button> affirmBtn_;
};
