#pragma once

#include <memory>
#include <optional>
#include <string>

#include "libs/ZEuser/security/SecurityViewController.h"
#include "libs/ZEuser/security/ZEuser_ChangePasswordView.h"

// The change-password screen: checks the new password, sends "ModifyUserPassword" and, on
// success, keeps the new token in the current-account map and in the saved login of the name,
// then confirms with a message whose "确 定" returns to the root of the stack (the account
// menu). Made once by its owner with make<> and reused; the owner calls clearDate before each
// push. Main thread only.
class ZEuser_ChangePasswordViewController : public SecurityViewController {
public:
    static constexpr const char* kRoute = "ModifyUserPassword";
    static constexpr const char* kTag = "changePwd";
    // Field tags: current, new, new again.
    static constexpr int kOldTag = 10;
    static constexpr int kNewTag = 20;
    static constexpr int kAgainTag = 30;

    explicit ZEuser_ChangePasswordViewController(Passkey key);

    const std::shared_ptr<ZEuser_ChangePasswordView>& cpView() const { return cpView_; }

    // The entry reset: the three fields emptied, the tip hidden, the keyboard dropped.
    void clearDate();
    // The new-password rule; shows its tip under the new-password field when it fails. An
    // empty new password passes.
    bool checkPwd();
    // "确 定".
    void submit();

    void textFieldDidEndEditing(ui::TextField& field) override;
    void showError(int code) override;

private:
    void answerArrived(const std::string& tag) override;
    void handleAnswer(const std::string& tag, const AccountReply& answer) override;
    void passwordChanged(const AccountReply& answer);
    void setFieldTexts(const std::string& text);

    std::shared_ptr<ZEuser_ChangePasswordView> cpView_;
    // The length of the new password sent last, for the saved login.
    int sentPasswordLength_ = 0;
};
