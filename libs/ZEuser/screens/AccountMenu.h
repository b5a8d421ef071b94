#pragma once

#include <memory>

#include "libs/ZEuser/widgets/ScreenColumn.h"
#include "libs/ZEuser/widgets/CustomTopView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

// The account menu's view: the top bar "Ze账号管理" without a way back, a panel holding the two
// entries "修改密码" and the phone entry (each an untitled button holding its icon and caption)
// split by a divider, and "注销当前用户" below. Pictures and fonts are chosen at creation (the
// logout background by the status bar then); frames follow the view's own shape in every
// layout pass. Owns its subviews. Main thread only.
class AccountMenu : public ui::View {
public:
    AccountMenu();

    const std::shared_ptr<CustomTopView>& topView() const { return topView_; }
    const std::shared_ptr<ui::ImageView>& changePwdIcon() const { return changePwdIcon_; }
    const std::shared_ptr<ui::Label>& changePwdLabel() const { return changePwdLabel_; }
    const std::shared_ptr<ui::Button>& changePasswordBtn() const { return changePasswordBtn_; }
    const std::shared_ptr<ui::ImageView>& lineImg() const { return lineImg_; }
    const std::shared_ptr<ui::ImageView>& bindingIcon() const { return bindingIcon_; }
    const std::shared_ptr<ui::Label>& bindingLabel() const { return bindingLabel_; }
    const std::shared_ptr<ui::Button>& bindingPhoneBtn() const { return bindingPhoneBtn_; }
    const std::shared_ptr<ui::Button>& unsubscribeBtn() const { return unsubscribeBtn_; }
    const std::shared_ptr<ui::ImageView>& bgImg() const { return bgImg_; }

    void layoutSubviews() override;

private:
    // An entry: the button, holding its icon and its caption.
    std::shared_ptr<ui::Button> makeEntry(const std::shared_ptr<ui::ImageView>& icon,
                                          const std::shared_ptr<ui::Label>& caption,
                                          const FourColumns<const char*>& iconPicture);

    ScreenColumn looks_;  // the column of the pictures and fonts, fixed at creation
    std::shared_ptr<CustomTopView> topView_;
    std::shared_ptr<ui::ImageView> changePwdIcon_;
    std::shared_ptr<ui::Label> changePwdLabel_;
    std::shared_ptr<ui::Button> changePasswordBtn_;
    std::shared_ptr<ui::ImageView> lineImg_;
    std::shared_ptr<ui::ImageView> bindingIcon_;
    std::shared_ptr<ui::Label> bindingLabel_;
    std::shared_ptr<ui::Button> bindingPhoneBtn_;
    std::shared_ptr<ui::Button> unsubscribeBtn_;
    std::shared_ptr<ui::ImageView> bgImg_;
};
