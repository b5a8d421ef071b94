/*
 * Drives the bind-phone screen. The two buttons first run local checks on the typed number and
 * code, then send a request whose reply comes back through handleAnswer under the tag it was sent
 * with. A code reply starts the countdown and shows the sent message. A bind reply writes the
 * bound state into the current-account map and pushes the reused success screen. Failures become a
 * tip under a field or go to showError, which this class overrides for a number bound to another
 * account.
 */
#include "libs/ZEuser/OrderedEntries.h"
#include "libs/ZEuser/security/ZEuser_bandingPhoneViewController.h"

#include "libs/ZEuser/DESUserUtils.h"
#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/security/SecurityChecks.h"
#include "platform/ui/NavigationController.h"

namespace {

// Sent unchanged as the act entry of both requests.
constexpr const char* kAct = "1";

// The number has three different wrong-format texts, chosen by the action that found the fault.
constexpr const char* kEmptyPhone = "请输入手机号！";
constexpr const char* kWrongPhoneForCode = "请输入正确的手机号！";
constexpr const char* kWrongPhoneForBinding = "手机号码不正确";
constexpr const char* kWrongPhoneWhileEditing = "请输入正确的11位手机号";
constexpr const char* kPhoneTaken = "手机号已经绑定其他账号,换个手机号吧";
constexpr const char* kSending = "发送中…";

// Reply codes this screen handles itself; the texts shown for them come from
// DESUserUtils::getCodeStr, not from here.
constexpr int kWrongCode = 11;
constexpr int kPhoneBoundElsewhere = 12;
constexpr int kSmsFailed = 15;
constexpr int kTooOften = 17;
constexpr int kCodeInvalid = 18;

// Used only by checkPhone, read as sizes.phone and sizes.tablet.
constexpr SecurityLook::FontSizes kSmallTipFont{12, 23};

// The number is the field's text when the success reply arrives, so it differs from the one sent
// only if the field changed while the request ran.
std::string codeSentMessage(const std::string& phone) {
    return "验证码已发送至手机号" + phone + "，三分钟内有效，请注意查看！";
}

}  // namespace

// bpView_ is the view handed to the base, cast back. It is declared before countdown_, so it is
// already set when countdown_ reads its button and number field. bdsVc_ is made once here and
// pushed after every successful binding.
ZEuser_bandingPhoneViewController::ZEuser_bandingPhoneViewController(Passkey key)
    : SecurityViewController(key, std::make_shared<ZEuser_bandingPhoneView>(),
                             {.blankRefusal = BlankRefusal::On}),
      bpView_(std::static_pointer_cast<ZEuser_bandingPhoneView>(formView())),
      bdsVc_(std::make_shared<BinDingSuccessViewController>()),
      countdown_(CodeCountdown::FirstTick::AfterOneSecond, bpView_->sendVerificationCodeBtn(),
                 bpView_->phoneNumberField()) {
    // Taps only start the checks; the requests they send answer later through handleAnswer.
    onTap(*bpView_->sendVerificationCodeBtn(), [this] { sendCode(); });
    onTap(*bpView_->affirmBtn(), [this] { bindingPhone(); });
}

void ZEuser_bandingPhoneViewController::clearDate() {
    bpView_->testCodeField()->setStr("");
    bpView_->tip()->clearTip();
    // Both fields get the device's field pattern back as background; only the code text is
    // emptied.
    const ui::Color pattern = SecurityLook::fieldPattern(bpView_->device());
    bpView_->phoneNumberField()->setBackgroundColor(pattern);
    bpView_->testCodeField()->setBackgroundColor(pattern);
    removeTextFieldResponder();
}

void ZEuser_bandingPhoneViewController::sendCode() {
    const auto& phoneField = *bpView_->phoneNumberField();
    const std::string phone = phoneField.getStr();
    // Empty is tested before the format so each case gets its own text; in either case nothing is
    // sent.
    if (phone.empty()) {
        showTip(kEmptyPhone, phoneField);
        return;
    }
    if (!SecurityChecks::isPhoneNumber(phone)) {
        showTip(kWrongPhoneForCode, phoneField);
        return;
    }
    // kSending shows while the request runs, and the reply comes back tagged kCodeTag.
    send(kCodeRoute, kCodeTag,
         OrderedEntries::texts({{"idfa", SecurityRequest::idfa()},
                                  {"mac", SecurityRequest::mac()},
                                  {"user_name", SecurityRequest::userName()},
                                  {"phone_num", phone},
                                  {"token", SecurityRequest::token()},
                                  {"current_app_id", SecurityRequest::currentAppId()},
                                  {"ver", SecurityRequest::ver()},
                                  {"act", kAct}}),
         kSending);
}

// Checks run in this order and stop at the first failure: empty number, empty code, number format,
// code format. With both fields empty only the empty-number tip shows. An empty or malformed code
// gets the text DESUserUtils gives for code 11.
void ZEuser_bandingPhoneViewController::bindingPhone() {
    const auto& phoneField = *bpView_->phoneNumberField();
    const auto& codeField = *bpView_->testCodeField();
    const std::string phone = phoneField.getStr();
    const std::string code = codeField.getStr();
    const std::string wrongCode = DESUserUtils::getCodeStr(kWrongCode);
    if (phone.empty()) {
        showTip(kEmptyPhone, phoneField);
        return;
    }
    if (code.empty()) {
        showTip(wrongCode, codeField);
        return;
    }
    if (!SecurityChecks::isPhoneNumber(phone)) {
        showTip(kWrongPhoneForBinding, phoneField);
        return;
    }
    if (!SecurityChecks::isVerificationCode(code)) {
        showTip(wrongCode, codeField);
        return;
    }
    // The same entries as the code request plus verify_code; no busy text is passed here.
    send(kBindRoute, kBindTag,
         OrderedEntries::texts({{"idfa", SecurityRequest::idfa()},
                                  {"mac", SecurityRequest::mac()},
                                  {"user_name", SecurityRequest::userName()},
                                  {"phone_num", phone},
                                  {"token", SecurityRequest::token()},
                                  {"current_app_id", SecurityRequest::currentAppId()},
                                  {"verify_code", code},
                                  {"ver", SecurityRequest::ver()},
                                  {"act", kAct}}));
}

void ZEuser_bandingPhoneViewController::handleAnswer(const std::string& tag,
                                                     const AccountReply& answer) {
    if (tag == kCodeTag) {
        codeAnswered(answer.code);
    } else if (tag == kBindTag) {
        bindAnswered(answer.code);
    } else {
        // A reply under any other tag only ends the busy state.
        showEnd();
    }
}

void ZEuser_bandingPhoneViewController::codeAnswered(int code) {
    switch (code) {
        case AccountReply::kSuccess:
            // The countdown starts before the busy state ends, then the sent message appears in
            // the mandatory tip.
            countdown_.start();
            showEnd();
            bpView_->mandatoryTip()->showMessage(
                codeSentMessage(bpView_->phoneNumberField()->getStr()));
            return;
        // A wrong-code reply to the code request still puts its tip under the code field.
        case kWrongCode:
            showEnd();
            showTip(DESUserUtils::getCodeStr(code), *bpView_->testCodeField());
            return;
        // SMS failure and too-frequent requests show their text in the mandatory tip and also go
        // through showError.
        case kSmsFailed:
        case kTooOften:
            showEnd();
            bpView_->mandatoryTip()->showMessage(DESUserUtils::getCodeStr(code));
            showError(code);
            return;
        default:
            // Every other code goes to showError; this class's override sends kPhoneBoundElsewhere
            // to checkPhone.
            showError(code);
    }
}

void ZEuser_bandingPhoneViewController::bindAnswered(int code) {
    // Success goes to phoneBound, an invalid or wrong code tips the code field, and other codes go
    // to showError as above.
    switch (code) {
        case AccountReply::kSuccess:
            phoneBound();
            return;
        case kCodeInvalid:
        case kWrongCode:
            showEnd();
            showTip(DESUserUtils::getCodeStr(code), *bpView_->testCodeField());
            return;
        default:
            showError(code);
    }
}

void ZEuser_bandingPhoneViewController::phoneBound() {
    // The name, token and guid are copied from the request's account values under the same keys,
    // spelled as they stand, and the phone state is set to "1".
    UserInfo::setUserInfoMap(OrderedEntries::values(
        {{"user_name", SecurityRequest::accountValue("user_name")},
         {"uesr_token", SecurityRequest::accountValue("uesr_token")},
         {"uesr_guid", SecurityRequest::accountValue("uesr_guid")},
         {"uesr_tel_stat", "1"}}));
    // A second success while the success screen shows is refused by the stack.
    if (auto navigation = navigationController()) {
        navigation->pushViewController(bdsVc_, ui::Animated::Yes);
    }
    // The busy state ends after the push, whether or not there was a navigation controller.
    showEnd();
}

void ZEuser_bandingPhoneViewController::showError(int code) {
    // Virtual, so the showError calls in codeAnswered and bindAnswered reach this branch too.
    if (code == kPhoneBoundElsewhere) {
        checkPhone();
        return;
    }
    SecurityViewController::showError(code);
}

void ZEuser_bandingPhoneViewController::checkPhone() {
    const auto& tip = bpView_->tip();
    const auto& sizes = kSmallTipFont;
    // The smaller tip font is set before the tip text is shown; the busy state ends last.
    tip->setFount(AccountLook::byDeviceClass(bpView_->device(), sizes.phone, sizes.tablet));
    showTip(kPhoneTaken, *bpView_->phoneNumberField());
    showEnd();
}

const CustomField& ZEuser_bandingPhoneViewController::fieldOf(
    const ui::TextField& textField) const {
    const auto& codeField = bpView_->testCodeField();
    // Matches by identity of the inner text field, so any text field that is not the code field's
    // maps to the number field.
    return codeField->textField().get() == &textField ? *codeField : *bpView_->phoneNumberField();
}

void ZEuser_bandingPhoneViewController::textFieldDidEndEditing(ui::TextField& field) {
    // Only the number is checked, whichever field ended editing. A valid number clears any tip,
    // and an empty one leaves the tip as it is. Anything else puts the 11-digit text under the
    // field that ended: leaving the code field while the number reads 123 puts that tip under the
    // code field.
    const std::string phone = bpView_->phoneNumberField()->getStr();
    if (SecurityChecks::isPhoneNumber(phone)) {
        bpView_->tip()->clearTip();
        return;
    }
    if (!phone.empty()) showTip(kWrongPhoneWhileEditing, fieldOf(field));
}
