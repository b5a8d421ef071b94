#pragma once

#include <memory>
#include <string>

#include "libs/ZEuser/widgets/CustomRegisterAlertViewDelegate.h"
#include "libs/ZEuser/widgets/PromptDialogView.h"

// The account screens' modal prompt in its three uses: the trial suggestion ("下次再说" and
// "立即注册"), the forced registration (the wide "立即注册") and a message (the wide "确 定").
// The buttons hide the prompt first and then report: the registration choices by notifications
// without an object (observed by the sign-in screen), "确 定" through the delegate. In message
// mode the wide button carries `popToContro` in place of `regBtn`, from `showMessage` until the
// next `showTip`. Main thread only.
class CustomRegisterAlertView : public PromptDialogView {
public:
    static constexpr const char* kQuickLoginNotification = "user_quick_login";
    static constexpr const char* kRegisterNotification = "user_register";

    CustomRegisterAlertView();

    // 1 the trial suggestion, any other value the forced registration; then shows the prompt.
    void showTip(int kind);
    // The message with the single "确 定"; then shows the prompt.
    void showMessage(const std::string& message);

    // "下次再说": hides, then posts "user_quick_login".
    void nextBtn() override;
    // "立即注册": hides, then posts "user_register".
    void regBtn() override;
    // "确 定": hides, then tells the delegate, if any.
    void popToContro();

    std::shared_ptr<CustomRegisterAlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CustomRegisterAlertViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    const std::shared_ptr<ui::Button>& btnAll() const { return btnAll_; }
    bool isShowingMessage() const { return isShowMesClick_; }

    void layoutSubviews() override;

private:
    enum class Buttons { Pair, Wide };

    void leaveMessageMode();
    void enterMessageMode();
    std::shared_ptr<ui::Image> wideButtonPicture() const;
    void showButtons(Buttons buttons);

    std::shared_ptr<ui::Button> btnAll_;
    std::weak_ptr<CustomRegisterAlertViewDelegate> delegate_;
    bool isShowMesClick_ = false;
};
