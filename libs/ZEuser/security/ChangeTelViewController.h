#pragma once

#include <memory>
#include <string>

#include "libs/ZEuser/security/ChangeTelView.h"
#include "libs/ZEuser/security/SecurityViewController.h"
#include "libs/ZEuser/security/ZEuser_bandingPhoneViewController.h"

// The confirm-password step in front of binding another phone: "VerifyUserPassword" checks the
// typed password; when the server accepts it, the screen's own bind-phone screen opens. An
// expired sign-in is only a message here. Made once by the account menu with make<> and
// reused; the menu calls clearData and fills the name line before each push. Main thread only.
class ChangeTelViewController : public SecurityViewController {
public:
    static constexpr const char* kRoute = "VerifyUserPassword";
    static constexpr const char* kTag = "checkPwd";

    explicit ChangeTelViewController(Passkey key);

    const std::shared_ptr<ChangeTelView>& ctv() const { return ctv_; }
    const std::shared_ptr<ZEuser_bandingPhoneViewController>& bandingPhoneViewController() const {
        return bandingPhoneViewController_;
    }

    // The entry reset: only the password is emptied.
    void clearData();
    // "下一步".
    void clickNext();

    // Every code is a message, code 3 included.
    void showError(int code) override;

private:
    void handleAnswer(const std::string& tag, const AccountReply& answer) override;
    void openBindPhone();

    std::shared_ptr<ChangeTelView> ctv_;
    std::shared_ptr<ZEuser_bandingPhoneViewController> bandingPhoneViewController_;
};
