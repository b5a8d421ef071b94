#pragma once

#include <memory>
#include <string>

#include "libs/ZEuser/security/BinDingSuccessViewController.h"
#include "libs/ZEuser/security/CodeCountdown.h"
#include "libs/ZEuser/security/SecurityViewController.h"
#include "libs/ZEuser/security/ZEuser_bandingPhoneView.h"

// The bind-phone screen: "SendPhoneVerifyCode" sends an SMS code to the typed number and starts
// the 180-second countdown that locks the number; "bindtelephone" binds the number with the
// typed code, marks the account's phone as bound in the current-account map and opens the
// phone-bound success screen. Made once by its owner with make<> and reused; the owner calls
// clearDate and fills the name line before each push. The countdown outlives every visit.
// Main thread only.
class ZEuser_bandingPhoneViewController : public SecurityViewController {
public:
    static constexpr const char* kCodeRoute = "SendPhoneVerifyCode";
    static constexpr const char* kCodeTag = "getCode";
    static constexpr const char* kBindRoute = "bindtelephone";
    static constexpr const char* kBindTag = "binDing";

    explicit ZEuser_bandingPhoneViewController(Passkey key);

    const std::shared_ptr<ZEuser_bandingPhoneView>& bpView() const { return bpView_; }
    const std::shared_ptr<BinDingSuccessViewController>& bdsVc() const { return bdsVc_; }
    const CodeCountdown& countdown() const { return countdown_; }

    // The entry reset: the code emptied, the tip hidden, the keyboard dropped; the number and
    // a running countdown stay.
    void clearDate();
    // The get-code button.
    void sendCode();
    // "立即绑定".
    void bindingPhone();
    // The tip for a number bound to another account.
    void checkPhone();

    void textFieldDidEndEditing(ui::TextField& field) override;
    void showError(int code) override;

private:
    void handleAnswer(const std::string& tag, const AccountReply& answer) override;
    void codeAnswered(int code);
    void bindAnswered(int code);
    void phoneBound();
    // The field whose inner text field this is.
    const CustomField& fieldOf(const ui::TextField& textField) const;

    std::shared_ptr<ZEuser_bandingPhoneView> bpView_;
    std::shared_ptr<BinDingSuccessViewController> bdsVc_;
    CodeCountdown countdown_;
};
