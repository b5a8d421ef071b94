/*
 * Runs the last step of password recovery. setVerifiedPhone stores the number and shows it.
 * clickAction checks that both entries match and that a valid verified number is held, then sends
 * "getbackuserpassword" with act 2 and the escaped new password. handleAnswer shows the success
 * message or routes the code to showError, where code 5 becomes a tip on the first password field
 * and other codes go to the base.
 */
#include "libs/ZEuser/OrderedEntries.h"
#include "libs/ZEuser/security/ReinstallPwdViewController.h"

#include "libs/ZEuser/DESUserUtils.h"
#include "libs/ZEuser/security/SecurityChecks.h"
#include "platform/foundation/Log.h"

namespace {

constexpr int kSamePassword = 5;

}  // namespace

ReinstallPwdViewController::ReinstallPwdViewController(Passkey key)
    : SecurityViewController(
          key, std::make_shared<ReinstallPwdView>(),
          {.promptDelegate = PromptDelegate::Controller, .successReturn = ui::Animated::Yes}),
      rpView_(std::static_pointer_cast<ReinstallPwdView>(formView())),
      fsPwdVc_(std::make_shared<FsPwdViewController>()) {
    onTap(*rpView_->submitActionBtn(), [this] { clickAction(); });
    rpView_->passwordField()->textField()->setTag(kPasswordTag);
    rpView_->passwordAgainField()->textField()->setTag(kAgainTag);
}

void ReinstallPwdViewController::setVerifiedPhone(const std::string& phone) {
    verifiedPhone_ = phone;
    rpView_->nameLabel()->setText("手机号:" + phone);
}

void ReinstallPwdViewController::clearDate() {
    rpView_->passwordField()->setStr("");
    rpView_->passwordAgainField()->setStr("");
    rpView_->tip()->clearTip();
    removeTextFieldResponder();
}

void ReinstallPwdViewController::textFieldDidBeginEditing(ui::TextField& field) {
    // Any field starting to edit hides the tip, so an earlier mismatch or server tip goes away
    // once the user types again.
    rpView_->tip()->setHidden(true);
    SecurityViewController::textFieldDidBeginEditing(field);
}

void ReinstallPwdViewController::clickAction() {
    const std::string password = rpView_->passwordField()->getStr();
    const std::string again = rpView_->passwordAgainField()->getStr();
    // Checked before the number, so a mismatch is reported even with no verified number. Two empty
    // entries count as matching.
    if (password != again) {
        removeTextFieldResponder();
        showTip("两次密码不一致", *rpView_->passwordAgainField());
        return;
    }
    // Without a valid verified number nothing is sent and only a log line records it; the user
    // sees no tip.
    if (!verifiedPhone_ || !SecurityChecks::isPhoneNumber(*verifiedPhone_)) {
        ns::log("new password: no verified phone number to reset the password for");
        return;
    }
    // Sends the confirmation copy, which equals the first entry at this point. The busy text goes
    // through send itself.
    send(kRoute, kTag,
         OrderedEntries::texts({{"current_app_id", SecurityRequest::currentAppId()},
                                  {"channel_name", DESUserUtils::getChannelUser()},
                                  {"idfa", SecurityRequest::idfa()},
                                  {"mac", SecurityRequest::mac()},
                                  {"phone_num", *verifiedPhone_},
                                  {"new_password", SecurityRequest::escapedPassword(again)},
                                  {"ver", SecurityRequest::ver()},
                                  {"act", "2"}}),
         "重置中...");
    removeTextFieldResponder();
}

void ReinstallPwdViewController::handleAnswer(const std::string& tag,
                                              const AccountReply& answer) {
    if (tag != kTag) return;
    if (answer.code != AccountReply::kSuccess) {
        showError(answer.code);
        return;
    }
    showEnd();
    showSuccessMessage("密码修改成功！");
}

void ReinstallPwdViewController::showError(int code) {
    if (code != kSamePassword) {
        SecurityViewController::showError(code);
        return;
    }
    showEnd();
    showTip(DESUserUtils::getCodeStr(code), *rpView_->passwordField());
}
