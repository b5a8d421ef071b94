#pragma once

#include <memory>
#include <string>

#include "libs/ZEuser/security/CodeCountdown.h"
#include "libs/ZEuser/security/FindPwdView.h"
#include "libs/ZEuser/security/ReinstallPwdViewController.h"
#include "libs/ZEuser/security/SecurityViewController.h"

// The first step of password recovery: "SendPhoneVerifyCode" sends an SMS code to the bound
// number and starts the countdown that locks the number (179 shows at once);
// "verifyphoneverifycode" checks the number with the typed code and, when the server accepts
// them, opens the new-password screen for the number that was checked. Made once by the
// recovery hub with make<> and reused; the hub calls clearDate before each push. The countdown
// outlives every visit. Main thread only.
class FindPwdViewController : public SecurityViewController {
public:
    static constexpr const char* kCodeRoute = "SendPhoneVerifyCode";
    static constexpr const char* kCodeTag = "getCode";
    static constexpr const char* kCheckRoute = "verifyphoneverifycode";
    static constexpr const char* kCheckTag = "checkCode";
    static constexpr int kCodeFieldTag = 10;
    static constexpr int kPhoneFieldTag = 20;

    explicit FindPwdViewController(Passkey key);

    const std::shared_ptr<FindPwdView>& findPwdView() const { return view_; }
    const std::shared_ptr<ReinstallPwdViewController>& rpvc() const { return rpvc_; }
    const CodeCountdown& countdown() const { return countdown_; }

    // The entry reset: the code emptied, the tip hidden, the keyboard dropped; the number and a
    // running countdown stay.
    void clearDate();
    // "点击获取验证码".
    void getCodeAction();
    // "下一步".
    void nextAction();

    void textFieldDidEndEditing(ui::TextField& field) override;
    void showError(int code) override;

private:
    void handleAnswer(const std::string& tag, const AccountReply& answer) override;
    void codeSent();
    void codeChecked();

    std::shared_ptr<FindPwdView> view_;
    std::shared_ptr<ReinstallPwdViewController> rpvc_;
    CodeCountdown countdown_;
    // The number sent with the latest code check: the one the new password is for.
    std::string checkedPhone_;
};
