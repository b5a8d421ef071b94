/*
 * Runs the change-password screen. The new password is checked as each field ends editing and
 * again on submit. The screen sends the old and new passwords percent-escaped, together with the
 * account identifiers. On code 1 it stores the returned token both in the current-account map and
 * in the saved login, then shows the success prompt. sentPasswordLength_ is set when the request
 * is sent and read when its answer arrives. Codes 4, 5 and 19 become tips under a field, and the
 * rest go to the base showError.
 */
#include "libs/ZEuser/OrderedEntries.h"
#include "libs/ZEuser/security/ZEuser_ChangePasswordViewController.h"

#include "libs/ZEuser/DESUserUtils.h"
#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/xDatabase/HistoryManage.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"

namespace {

// Lengths are counted in UTF-16 units. For example, "abcd" (4) is too short, 5 to 20 pass, and 21
// is too long.
constexpr std::size_t kShortestPassword = 5;
constexpr std::size_t kLongestPassword = 20;

constexpr const char* kEmptyPassword = "密码不能为空";
constexpr const char* kEmptyNewPassword = "新密码不能为空";
constexpr const char* kMismatch = "两次密码不一致";
constexpr const char* kChanged = "密码修改成功！";

constexpr int kWrongPassword = 4;
constexpr int kSamePassword = 5;
constexpr int kChangeTimedOut = 19;

}  // namespace

// The tags 10, 20 and 30 let textFieldDidEndEditing tell which field finished. Blank refusal is
// on, the message prompt reports to this controller, and the success return is animated.
ZEuser_ChangePasswordViewController::ZEuser_ChangePasswordViewController(Passkey key)
    : SecurityViewController(key, std::make_shared<ZEuser_ChangePasswordView>(),
                             {.blankRefusal = BlankRefusal::On,
                              .promptDelegate = PromptDelegate::Controller,
                              .successReturn = ui::Animated::Yes}),
      cpView_(std::static_pointer_cast<ZEuser_ChangePasswordView>(formView())) {
    onTap(*cpView_->submitActionBtn(), [this] { submit(); });
    cpView_->oldPassword()->textField()->setTag(kOldTag);
    cpView_->theNewPassword()->textField()->setTag(kNewTag);
    cpView_->theNewAgainPassword()->textField()->setTag(kAgainTag);
}

void ZEuser_ChangePasswordViewController::clearDate() {
    setFieldTexts("");
    cpView_->tip()->clearTip();
    // A field that still edits runs its end-of-editing check on the emptied form, which may
    // show its tip again; on entry none edits, as a screen's fields resign when it leaves.
    removeTextFieldResponder();
}

void ZEuser_ChangePasswordViewController::setFieldTexts(const std::string& text) {
    cpView_->oldPassword()->setStr(text);
    cpView_->theNewAgainPassword()->setStr(text);
    cpView_->theNewPassword()->setStr(text);
}

bool ZEuser_ChangePasswordViewController::checkPwd() {
    const std::string text = cpView_->theNewPassword()->getStr();
    const std::size_t length = ns::Text::utf16Length(text);
    const auto& field = *cpView_->theNewPassword();
    // An empty new password is let through here on purpose. submit catches it with its own tip, so
    // leaving a field blank while typing shows no length tip.
    if (length > 0 && length < kShortestPassword) {
        showTip("密码长度少于5位数", field);
        return false;
    }
    if (length > kLongestPassword) {
        showTip("密码长度大于20位数", field);
        return false;
    }
    // The length checks come first. For example, "a b" (3 units) gets the too-short tip, not the
    // space tip.
    if (text.find(' ') != std::string::npos) {
        showTip("密码不能有空格！", field);
        return false;
    }
    return true;
}

void ZEuser_ChangePasswordViewController::textFieldDidEndEditing(ui::TextField& field) {
    // The new-password rule runs whichever field ended, so leaving the current-password field can
    // show a tip under the new-password field. Only the first failing check shows its tip.
    if (!checkPwd()) return;
    // Compares the raw typed texts, before any escaping.
    if (field.tag() == kAgainTag && field.text() != cpView_->theNewPassword()->getStr()) {
        showTip(kMismatch, *cpView_->theNewAgainPassword());
        return;
    }
    if (field.tag() == kOldTag && field.text().empty()) {
        showTip(kEmptyPassword, *cpView_->oldPassword());
    }
}

void ZEuser_ChangePasswordViewController::submit() {
    if (!checkPwd()) return;
    const std::string newPassword = cpView_->theNewPassword()->getStr();
    const std::string escapedOld =
        SecurityRequest::escapedPassword(cpView_->oldPassword()->getStr());
    const std::string escapedNew = SecurityRequest::escapedPassword(newPassword);
    // The empty checks run on the escaped texts, in this order: current password, then new
    // password, then the match.
    if (escapedOld.empty()) {
        showTip(kEmptyPassword, *cpView_->oldPassword());
        return;
    }
    if (escapedNew.empty()) {
        showTip(kEmptyNewPassword, *cpView_->theNewPassword());
        return;
    }
    if (newPassword != cpView_->theNewAgainPassword()->getStr()) {
        showTip(kMismatch, *cpView_->theNewAgainPassword());
        return;
    }
    // Kept for the saved login, which is updated only when the answer arrives. A second submit
    // before then overwrites it.
    sentPasswordLength_ = static_cast<int>(ns::Text::utf16Length(newPassword));
    // Only the two passwords are typed. Every other value comes from SecurityRequest, and the
    // entries keep the order written here.
    send(kRoute, kTag,
         OrderedEntries::texts({{"idfa", SecurityRequest::idfa()},
                                  {"mac", SecurityRequest::mac()},
                                  {"user_name", SecurityRequest::userName()},
                                  {"user_password", escapedOld},
                                  {"new_password", escapedNew},
                                  {"token", SecurityRequest::token()},
                                  {"current_app_id", SecurityRequest::currentAppId()},
                                  {"ver", SecurityRequest::ver()}}));
}

// Drops the keyboard on any answer, whatever its tag or code.
void ZEuser_ChangePasswordViewController::answerArrived(const std::string&) {
    removeTextFieldResponder();
}

void ZEuser_ChangePasswordViewController::handleAnswer(const std::string& tag,
                                                       const AccountReply& answer) {
    // Answers to other tags are ignored here. Code 1 (kSuccess) goes to passwordChanged, and any
    // other code to showError.
    if (tag != kTag) return;
    if (answer.code == AccountReply::kSuccess) {
        passwordChanged(answer);
        return;
    }
    showError(answer.code);
}

void ZEuser_ChangePasswordViewController::passwordChanged(const AccountReply& answer) {
    setFieldTexts("");
    const auto userName = SecurityRequest::accountValue("user_name");
    const nlohmann::json& newToken = answer.dataValue("token");
    // The name, guid and phone state are carried over from the current account. Only the token is
    // replaced by the answer's.
    UserInfo::setUserInfoMap(OrderedEntries::values(
        {{"user_name", userName},
         {"uesr_token", newToken},
         {"uesr_guid", SecurityRequest::accountValue("uesr_guid")},
         {"uesr_tel_stat", SecurityRequest::accountValue("uesr_tel_stat")}}));
    // The saved login of the name signs in with the token, so it takes the new one.
    if (userName) {
        // A null token is saved as nothing, not as the text of a JSON null.
        const std::optional<std::string> savedToken =
            newToken.is_null() ? std::nullopt
                               : std::optional<std::string>(ns::Value::description(newToken));
        HistoryManage::instance().updateLoginUserInfo(ns::Value::description(*userName),
                                                      sentPasswordLength_, savedToken);
    }
    // The prompt's "确 定" then pops to the root, as set by Options::successReturn.
    showSuccessMessage(kChanged);
}

void ZEuser_ChangePasswordViewController::showError(int code) {
    switch (code) {
        case kWrongPassword:
            // The text for each code comes from DESUserUtils::getCodeStr. Code 4 goes under the
            // current-password field, codes 5 and 19 under the new-password field, and any other
            // code to the base class.
            showTip(DESUserUtils::getCodeStr(code), *cpView_->oldPassword());
            return;
        case kSamePassword:
        case kChangeTimedOut:
            showTip(DESUserUtils::getCodeStr(code), *cpView_->theNewPassword());
            return;
        default:
            SecurityViewController::showError(code);
    }
}
