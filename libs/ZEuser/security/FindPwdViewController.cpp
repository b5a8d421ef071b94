/*
 * Drives the first recovery step. getCodeAction checks the phone number and asks for an SMS code.
 * nextAction checks both fields, keeps the phone number in checkedPhone_ and asks the server to
 * check the code. On success, the code answer shows a notice and starts the countdown, and the
 * check answer hands checkedPhone_ to the new-password screen and pushes it. Failure codes become
 * tips under the right field, or a notice, and then go to the base showError. Field tags let
 * textFieldDidEndEditing tell the two fields apart.
 */
#include "libs/ZEuser/OrderedEntries.h"
#include "libs/ZEuser/security/FindPwdViewController.h"

#include "libs/ZEuser/DESUserUtils.h"
#include "libs/ZEuser/security/SecurityChecks.h"
#include "platform/ui/NavigationController.h"

namespace {

// The same "act" value goes with both the code request and the check.
constexpr const char* kAct = "2";

constexpr const char* kWrongPhone = "手机号码格式不正确";
constexpr const char* kEmptyPhone = "手机号码不能为空";
constexpr const char* kEmptyCode = "请输入验证码";
constexpr const char* kEmptyCodeWhileEditing = "验证码不能为空";
constexpr const char* kWrongPhoneWhileEditing = "手机号码不正确";

// These server codes are routed by showError: 13 to the phone field, 11 and 18 to the code field,
// and 17 to the notice.
constexpr int kWrongCode = 11;
constexpr int kPhoneNotBound = 13;
constexpr int kTooOften = 17;
constexpr int kCodeInvalid = 18;

// The number shown is read from the phone field when the answer arrives.
std::string codeSentMessage(const std::string& phone) {
    return "验证码已发送至手机号" + phone + "，三分钟内有效，请注意查看！";
}

}  // namespace

FindPwdViewController::FindPwdViewController(Passkey key)
    : SecurityViewController(key, std::make_shared<FindPwdView>(),
                             {.blankRefusal = BlankRefusal::On}),
      view_(std::static_pointer_cast<FindPwdView>(formView())),
      rpvc_(make<ReinstallPwdViewController>()),
      countdown_(CodeCountdown::FirstTick::AtOnce, view_->sendVerificationCodeBtn(),
                 view_->phoneNumberField()) {
    onTap(*view_->sendVerificationCodeBtn(), [this] { getCodeAction(); });
    onTap(*view_->nextBtn(), [this] { nextAction(); });
    view_->testCodeField()->textField()->setTag(kCodeFieldTag);
    view_->phoneNumberField()->textField()->setTag(kPhoneFieldTag);
    adoptNextScreen(rpvc_);
}

// The phone number is kept; only the code field, the tips and both fields' backgrounds are reset.
void FindPwdViewController::clearDate() {
    view_->testCodeField()->setStr("");
    view_->tip()->clearTip();
    const ui::Color pattern = SecurityLook::fieldPattern(view_->device());
    view_->phoneNumberField()->setBackgroundColor(pattern);
    view_->testCodeField()->setBackgroundColor(pattern);
    removeTextFieldResponder();
}

void FindPwdViewController::getCodeAction() {
    const std::string phone = view_->phoneNumberField()->getStr();
    // A malformed number stops here, with no request and no overlay.
    if (!SecurityChecks::isPhoneNumber(phone)) {
        showTip(kWrongPhone, *view_->phoneNumberField());
        return;
    }
    send(kCodeRoute, kCodeTag,
         OrderedEntries::texts({{"idfa", SecurityRequest::idfa()},
                                  {"mac", SecurityRequest::mac()},
                                  {"phone_num", phone},
                                  {"act", kAct},
                                  {"current_app_id", SecurityRequest::currentAppId()},
                                  {"ver", SecurityRequest::ver()}}),
         "发送中...");
    removeTextFieldResponder();
}

void FindPwdViewController::nextAction() {
    const auto& phoneField = *view_->phoneNumberField();
    const auto& codeField = *view_->testCodeField();
    const std::string phone = phoneField.getStr();
    const std::string code = codeField.getStr();
    // The empty checks come first, so an empty phone gets "不能为空" rather than the format message.
    if (phone.empty()) {
        showTip(kEmptyPhone, phoneField);
        return;
    }
    if (code.empty()) {
        showTip(kEmptyCode, codeField);
        return;
    }
    if (!SecurityChecks::isPhoneNumber(phone)) {
        showTip(kWrongPhone, phoneField);
        return;
    }
    // A code that fails the local format check shows server code 11's text without asking the
    // server.
    if (!SecurityChecks::isVerificationCode(code)) {
        showTip(DESUserUtils::getCodeStr(kWrongCode), codeField);
        return;
    }
    // The number is kept as sent, so the next screen gets the checked number even if the field
    // changes before the answer arrives.
    checkedPhone_ = phone;
    send(kCheckRoute, kCheckTag,
         OrderedEntries::texts({{"idfa", SecurityRequest::idfa()},
                                  {"mac", SecurityRequest::mac()},
                                  {"verify_code", code},
                                  {"phone_num", phone},
                                  {"ver", SecurityRequest::ver()},
                                  {"act", kAct}}),
         "请求中...");
    removeTextFieldResponder();
}

void FindPwdViewController::handleAnswer(const std::string& tag, const AccountReply& answer) {
    // Any failure, whichever request it answers, goes to showError.
    if (answer.code != AccountReply::kSuccess) {
        showError(answer.code);
        return;
    }
    // A success with neither tag only hides the overlay.
    if (tag == kCodeTag) codeSent();
    if (tag == kCheckTag) codeChecked();
    showEnd();
}

void FindPwdViewController::codeSent() {
    view_->mandatoryTip()->showMessage(codeSentMessage(view_->phoneNumberField()->getStr()));
    countdown_.start();
}

void FindPwdViewController::codeChecked() {
    rpvc_->setVerifiedPhone(checkedPhone_);
    rpvc_->clearDate();
    // A second acceptance while the new-password screen shows is refused by the stack.
    if (auto navigation = navigationController()) {
        navigation->pushViewController(rpvc_, ui::Animated::Yes);
    }
}

void FindPwdViewController::showError(int code) {
    // Codes 11, 13, 17 and 18 first hide the overlay and show their text. The base showError then
    // runs for every code, these four included.
    switch (code) {
        case kPhoneNotBound:
            showEnd();
            showTip(DESUserUtils::getCodeStr(code), *view_->phoneNumberField());
            break;
        case kWrongCode:
        case kCodeInvalid:
            showEnd();
            showTip(DESUserUtils::getCodeStr(code), *view_->testCodeField());
            break;
        case kTooOften:
            showEnd();
            view_->mandatoryTip()->showMessage(DESUserUtils::getCodeStr(code));
            break;
        default:
            break;
    }
    SecurityViewController::showError(code);
}

void FindPwdViewController::textFieldDidEndEditing(ui::TextField& field) {
    // Leaving the code field empty shows a tip, and leaving the phone field with anything that is
    // not a phone number does too, an empty one included.
    if (field.tag() == kCodeFieldTag && field.text().empty()) {
        showTip(kEmptyCodeWhileEditing, *view_->testCodeField());
    }
    if (field.tag() == kPhoneFieldTag && !SecurityChecks::isPhoneNumber(field.text())) {
        showTip(kWrongPhoneWhileEditing, *view_->phoneNumberField());
    }
}
