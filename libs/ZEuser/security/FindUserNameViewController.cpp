/*
 * Drives user-name recovery. click validates the typed number, keeps a copy and sends the
 * "getbackusername" request with act 3. handleAnswer turns the reply into a success message or
 * hands it to showError. The number is also validated whenever the field ends editing, with the
 * tip shown against the field. Two server codes get their own prompts in the mandatory tip, and
 * every other code goes to the base controller.
 */
#include "libs/ZEuser/OrderedEntries.h"
#include "libs/ZEuser/security/FindUserNameViewController.h"

#include "libs/ZEuser/DESUserUtils.h"
#include "libs/ZEuser/security/SecurityChecks.h"

namespace {

constexpr const char* kEmptyPhone = "手机号不能为空！";
constexpr const char* kWrongPhone = "请输入正确的11位手机号";
constexpr const char* kTooOften = "您的操作太频繁，请稍后重试!";

constexpr int kPhoneNotBound = 13;
constexpr int kTooManyRecoveries = 20;

}  // namespace

FindUserNameViewController::FindUserNameViewController(Passkey key)
    : SecurityViewController(key, std::make_shared<FindUserNameView>(),
                             {.blankRefusal = BlankRefusal::On,
                              .promptDelegate = PromptDelegate::Controller,
                              .successReturn = ui::Animated::No}),
      view_(std::static_pointer_cast<FindUserNameView>(formView())) {
    onTap(*view_->nextBtn(), [this] { click(); });
    view_->phoneNumberField()->textField()->setTag(kPhoneTag);
}

void FindUserNameViewController::clearDate() {
    view_->phoneNumberField()->setStr("");
    view_->tip()->clearTip();
    view_->phoneNumberField()->setBackgroundColor(SecurityLook::fieldPattern(view_->device()));
    removeTextFieldResponder();
}

// Relies on at least 7 characters, or substr throws std::out_of_range; the only caller passes
// sentPhone_, which has passed checkNumber. For 13412341234 it gives "已将账号发送到手机号134-1234-1234上".
std::string FindUserNameViewController::sentMessage(const std::string& phone) {
    return "已将账号发送到手机号" + phone.substr(0, 3) + "-" + phone.substr(3, 4) + "-" +
           phone.substr(7, 4) + "上";
}

// An empty entry and a malformed one get different tips, and both stop the request.
bool FindUserNameViewController::checkNumber(const std::string& phone) {
    if (phone.empty()) {
        showTip(kEmptyPhone, *view_->phoneNumberField());
        return false;
    }
    if (!SecurityChecks::isPhoneNumber(phone)) {
        showTip(kWrongPhone, *view_->phoneNumberField());
        return false;
    }
    return true;
}

// Only the phone field reaches the base begin-editing handling; a field with any other tag is
// ignored.
void FindUserNameViewController::textFieldDidBeginEditing(ui::TextField& field) {
    if (field.tag() == kPhoneTag) SecurityViewController::textFieldDidBeginEditing(field);
}

void FindUserNameViewController::textFieldDidEndEditing(ui::TextField& field) {
    if (field.tag() == kPhoneTag) checkNumber(field.text());
}

void FindUserNameViewController::click() {
    const std::string phone = view_->phoneNumberField()->getStr();
    if (!checkNumber(phone)) return;
    // handleAnswer builds the success message from this copy, not from the field; each tap that
    // passes the check overwrites it.
    sentPhone_ = phone;
    send(kRoute, kTag,
         OrderedEntries::texts({{"idfa", SecurityRequest::idfa()},
                                  {"mac", SecurityRequest::mac()},
                                  {"phone_num", phone},
                                  {"act", "3"},
                                  {"ver", SecurityRequest::ver()}}));
    // The keyboard is dropped and the busy prompt shown only after the request has been handed to
    // send.
    removeTextFieldResponder();
    showBusy("发送中...");
}

void FindUserNameViewController::handleAnswer(const std::string& tag,
                                              const AccountReply& answer) {
    // Replies carrying another tag are ignored.
    if (tag != kTag) return;
    if (answer.code != AccountReply::kSuccess) {
        showError(answer.code);
        return;
    }
    showEnd();
    showSuccessMessage(sentMessage(sentPhone_));
}

void FindUserNameViewController::showError(int code) {
    switch (code) {
        // An unbound number shows the server code's own text, and too many recoveries shows a
        // fixed line; both end in the mandatory tip rather than beside the field.
        case kPhoneNotBound:
            showPromptEnd(DESUserUtils::getCodeStr(code));
            return;
        case kTooManyRecoveries:
            showPromptEnd(kTooOften);
            return;
        default:
            SecurityViewController::showError(code);
    }
}

// Calls showEnd first, as the success path does, then writes into the mandatory tip.
void FindUserNameViewController::showPromptEnd(const std::string& message) {
    showEnd();
    view_->mandatoryTip()->showMessage(message);
}
