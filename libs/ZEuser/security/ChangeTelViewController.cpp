/*
 * Drives the confirm-password step. clickNext refuses an empty password, shows the busy overlay,
 * sends "VerifyUserPassword" with the device values, the signed-in name, the escaped password and
 * the token, and then drops the keyboard. handleAnswer reads only answers tagged "checkPwd".
 * Success opens the bind-phone screen, code 4 is a tip under the field, and every other code is
 * flashed. The bind-phone controller is made once in the constructor and adopted as this screen's
 * next screen, so it is reused on every push.
 */
#include "libs/ZEuser/OrderedEntries.h"
#include "libs/ZEuser/security/ChangeTelViewController.h"

#include "libs/ZEuser/DESUserUtils.h"
#include "platform/ui/NavigationController.h"

namespace {

// This server code is shown under the password field instead of being flashed.
constexpr int kWrongPassword = 4;

}  // namespace

ChangeTelViewController::ChangeTelViewController(Passkey key)
    : SecurityViewController(key, std::make_shared<ChangeTelView>(), {}),
      ctv_(std::static_pointer_cast<ChangeTelView>(formView())),
      bandingPhoneViewController_(make<ZEuser_bandingPhoneViewController>()) {
    // The tap handler captures this; the controller owns its view and button.
    onTap(*ctv_->nextAction(), [this] { clickNext(); });
    adoptNextScreen(bandingPhoneViewController_);
}

void ChangeTelViewController::clearData() {
    ctv_->clearData();
}

void ChangeTelViewController::clickNext() {
    const std::string password = ctv_->pwdField()->getStr();
    // An empty password stops here, before any overlay or request.
    if (password.empty()) {
        showTip("请输入密码", *ctv_->pwdField());
        return;
    }
    // This screen shows its overlay before the request goes.
    showBusy("登录中...");
    send(kRoute, kTag,
         OrderedEntries::texts({{"idfa", SecurityRequest::idfa()},
                                  {"mac", SecurityRequest::mac()},
                                  {"user_name", SecurityRequest::userName()},
                                  {"user_password", SecurityRequest::escapedPassword(password)},
                                  {"token", SecurityRequest::token()},
                                  {"current_app_id", SecurityRequest::currentAppId()},
                                  {"ver", SecurityRequest::ver()}}));
    // The keyboard goes away only after the request is sent.
    removeTextFieldResponder();
}

void ChangeTelViewController::handleAnswer(const std::string& tag, const AccountReply& answer) {
    // Answers carrying another tag are ignored.
    if (tag != kTag) return;
    switch (answer.code) {
        case AccountReply::kSuccess:
            // The overlay is hidden before the bind screen is pushed.
            showEnd();
            openBindPhone();
            return;
        case kWrongPassword:
            showEnd();
            showTip(DESUserUtils::getCodeStr(kWrongPassword), *ctv_->pwdField());
            return;
        default:
            showError(answer.code);
    }
}

void ChangeTelViewController::openBindPhone() {
    const auto& bind = bandingPhoneViewController_;
    // The bind screen is reset before each push. Its name line then reads "用户名:" and the signed-in
    // name, or just "用户名:" when there is none.
    bind->clearDate();
    bind->bpView()->nameLabel()->setText("用户名:" + SecurityRequest::userName().value_or(""));
    // A second acceptance while the bind screen shows is refused by the stack.
    if (auto navigation = navigationController()) {
        navigation->pushViewController(bind, ui::Animated::Yes);
    }
}

// Every code ends in flash, whether or not the base class would treat it differently.
void ChangeTelViewController::showError(int code) {
    flash(code);
}
