#pragma once

#include <memory>
#include <optional>
#include <string>

#include "libs/ZEuser/ServiceUserRequest.h"
#include "libs/ZEuser/ServiceUserRequestDelegate.h"
#include "libs/ZEuser/screens/AccountMenu.h"
#include "libs/ZEuser/security/ChangeTelViewController.h"
#include "libs/ZEuser/security/TelStateHolder.h"
#include "libs/ZEuser/security/ZEuser_ChangePasswordViewController.h"
#include "libs/ZEuser/security/ZEuser_bandingPhoneViewController.h"
#include "libs/ZEuser/widgets/CustomAlertView.h"
#include "platform/ui/ViewController.h"

// The account menu, root of the account overlay's menu stack while an account is signed in:
// its entries push the change-password screen, and the bind-phone or the confirm-password
// screen (by whether the current account has a bound phone), on the menu's own stack; its
// logout button asks the account server to log the account out ("logout", tag "out").
//
// An accepted logout (code 1, or 3 for a sign-in that had expired already) is told with
// "NOTF_LOGINOUT", whose object is the answer's "data" as an nlohmann::json value; the
// current-account map is emptied only after the post returns, so the facade, observing it,
// still finds the account. Any other answer flashes the code's text for two seconds.
//
// Owns its view, the three security screens (made once, reset before every push) and the busy
// overlay; the facade makes it once with `create` and keeps it for the process. Main thread
// only; answers and timers arrive on the main run loop.
class AccountMenuViewController : public ui::ViewController,
                                  public ServiceUserRequestDelegate,
                                  public TelStateHolder {
public:
    static constexpr const char* kLogoutNotification = "NOTF_LOGINOUT";
    static constexpr const char* kRoute = "logout";
    static constexpr const char* kTag = "out";

    // The transport is also the one of the security screens.
    static std::shared_ptr<AccountMenuViewController> create(
        std::shared_ptr<ServiceUserRequest> transport = ServiceUserRequest::instanceUser());
    ~AccountMenuViewController() override;

    // The logout request's parameters, in their order; the first missing value ends them.
    static std::map<std::string, std::string> logoutParameters();

    // The phone entry's caption.
    void setTelState(const std::string& title) override;

    // The entries.
    void changePassword();
    void bindingPhone();
    void unsubscribe();
    // Sends the logout request; shows nothing itself.
    void userLogOut();

    void resultSuccess(const std::optional<std::string>& reply, const std::string& tag) override;
    void resultFaile(const net::Error& error, const std::string& tag) override;

    // The code's text alone in the busy overlay for two seconds.
    void showError(int code);
    void showEnd();

    const std::shared_ptr<AccountMenu>& acView() const { return acView_; }
    const std::shared_ptr<ZEuser_ChangePasswordViewController>& changePasswordViewController() const {
        return changePasswordViewController_;
    }
    const std::shared_ptr<ZEuser_bandingPhoneViewController>& bandingPhoneViewController() const {
        return bandingPhoneViewController_;
    }
    const std::shared_ptr<ChangeTelViewController>& changeTelVc() const { return changeTelVc_; }
    const std::shared_ptr<CustomAlertView>& waitProgress() const { return waitProgress_; }

private:
    explicit AccountMenuViewController(std::shared_ptr<ServiceUserRequest> transport);
    void wire();
    void push(const std::shared_ptr<ui::ViewController>& screen);

    std::shared_ptr<ServiceUserRequest> transport_;
    std::shared_ptr<AccountMenu> acView_;
    std::shared_ptr<ZEuser_ChangePasswordViewController> changePasswordViewController_;
    std::shared_ptr<ZEuser_bandingPhoneViewController> bandingPhoneViewController_;
    std::shared_ptr<ChangeTelViewController> changeTelVc_;
    std::shared_ptr<CustomAlertView> waitProgress_;
};
