#pragma once

#include <memory>
#include <optional>
#include <string>

#include "libs/ZEuser/security/FsPwdViewController.h"
#include "libs/ZEuser/security/ReinstallPwdView.h"
#include "libs/ZEuser/security/SecurityViewController.h"

// The last step of password recovery: "getbackuserpassword" sets the new password, typed twice,
// for the phone number whose SMS code the recovery screen had verified; the success message's
// "确 定" returns to the root of the stack. Made once by the recovery screen with make<> and
// reused; that screen hands over the verified number and calls clearDate before each push.
// Main thread only.
class ReinstallPwdViewController : public SecurityViewController {
public:
    static constexpr const char* kRoute = "getbackuserpassword";
    static constexpr const char* kTag = "newPwd";
    static constexpr int kPasswordTag = 1;
    static constexpr int kAgainTag = 2;

    explicit ReinstallPwdViewController(Passkey key);

    const std::shared_ptr<ReinstallPwdView>& rpView() const { return rpView_; }
    const std::shared_ptr<FsPwdViewController>& fsPwdVc() const { return fsPwdVc_; }

    // The number the reset is for, shown as "手机号:<number>".
    void setVerifiedPhone(const std::string& phone);
    const std::optional<std::string>& verifiedPhone() const { return verifiedPhone_; }

    // The entry reset: both passwords emptied, the tip hidden, the keyboard dropped.
    void clearDate();
    // "确 定".
    void clickAction();

    void textFieldDidBeginEditing(ui::TextField& field) override;
    void showError(int code) override;

private:
    void handleAnswer(const std::string& tag, const AccountReply& answer) override;

    std::shared_ptr<ReinstallPwdView> rpView_;
    std::shared_ptr<FsPwdViewController> fsPwdVc_;
    std::optional<std::string> verifiedPhone_;
};
