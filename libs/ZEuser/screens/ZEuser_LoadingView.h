#pragma once

#include <memory>

#include "libs/ZEuser/widgets/AccountLook.h"
#include "libs/ZEuser/widgets/CustomChangeTip.h"
#include "libs/ZEuser/widgets/CustomField.h"
#include "libs/ZEuser/widgets/CustomRegisterAlertView.h"
#include "libs/ZEuser/widgets/CustomTipView.h"
#include "libs/ZEuser/widgets/CustomTopView.h"
#include "libs/ZEuser/widgets/SaveUserInfoViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

// The sign-in screen's view. It makes its widgets once, with pictures and fonts chosen by device
// class and by the status-bar orientation at that moment, and places them in every layout pass
// by device class and by its own shape (portrait when narrower than tall), so pictures stay as
// made when the device turns while frames follow. Behaviour belongs to the controller,
// ZEuser_LoadingViewController; the view itself only ends editing when empty space is touched.
// Owns every widget, the saved-accounts drop-down's controller included. Main thread only.
class ZEuser_LoadingView : public ui::View {
public:
    ZEuser_LoadingView();

    const std::shared_ptr<CustomField>& userNameField() const { return userNameField_; }
    const std::shared_ptr<CustomField>& passwordField() const { return passwordField_; }
    const std::shared_ptr<CustomTipView>& tip() const { return tip_; }
    const std::shared_ptr<ui::Button>& loadingActionBtn() const { return loadingActionBtn_; }
    const std::shared_ptr<ui::Button>& quickPlayActionBtn() const { return quickPlayActionBtn_; }
    const std::shared_ptr<ui::Button>& forgetPasswordBtn() const { return forgetPasswordBtn_; }
    const std::shared_ptr<ui::Button>& registerBtn() const { return registerBtn_; }
    const std::shared_ptr<SaveUserInfoViewController>& userNameList() const {
        return userNameList_;
    }
    const std::shared_ptr<ui::ImageView>& shadowImg() const { return shadowImg_; }
    const std::shared_ptr<CustomRegisterAlertView>& mandatoryTip() const { return mandatoryTip_; }
    const std::shared_ptr<CustomChangeTip>& changeTip() const { return changeTip_; }

    // The drop-down's row height of this device class.
    double listRowHeight() const;
    // The login button's picture once it stands alone (quick play gone), chosen by device class
    // and by the status-bar orientation at the moment of asking.
    std::shared_ptr<ui::Image> loneLoginButtonPicture() const;

    void layoutSubviews() override;
    // Empty space (or a widget that takes no touches): both fields give up the keyboard and the
    // drop-down and its shadow hide. Not handed on to the superview.
    void touchesBegan(const ui::Touch& touch) override;

private:
    void makeLinkButton(std::shared_ptr<ui::Button>& button, std::shared_ptr<ui::Label>& label,
                        const char* text, ui::TextAlignment alignment);
    void choosePicturesAndFonts(bool portrait);

    AccountLook::DeviceClass device_;
    std::shared_ptr<CustomTopView> topView_;
    std::shared_ptr<CustomField> userNameField_;
    std::shared_ptr<CustomField> passwordField_;
    std::shared_ptr<CustomTipView> tip_;
    std::shared_ptr<ui::Button> loadingActionBtn_;
    std::shared_ptr<ui::Button> quickPlayActionBtn_;
    std::shared_ptr<ui::Label> forgetPasswordLabel_;
    std::shared_ptr<ui::Button> forgetPasswordBtn_;
    std::shared_ptr<ui::Label> registerLabel_;
    std::shared_ptr<ui::Button> registerBtn_;
    std::shared_ptr<SaveUserInfoViewController> userNameList_;
    std::shared_ptr<ui::ImageView> shadowImg_;
    std::shared_ptr<CustomRegisterAlertView> mandatoryTip_;
    std::shared_ptr<CustomChangeTip> changeTip_;
};
