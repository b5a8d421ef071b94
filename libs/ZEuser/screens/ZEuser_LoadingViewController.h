#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "libs/ZEuser/ServiceUserRequest.h"
#include "libs/ZEuser/ServiceUserRequestDelegate.h"
#include "libs/ZEuser/screens/SignInRequest.h"
#include "libs/ZEuser/screens/ZEuser_LoadingView.h"
#include "libs/ZEuser/widgets/CustomAlertView.h"
#include "libs/ZEuser/widgets/SaveUserInfoDelegate.h"
#include "libs/ZEuser/xDatabase/HistoryManage.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"

class RequestRelay;

// The sign-in screen, root of the account overlay's sign-in stack. It asks the account server
// for the device's account names (the saved-accounts drop-down), signs in with a typed or a
// saved account, starts a trial account (quick play), checks for an earlier trial account
// before registration, shows the trial and forced-registration prompts, and pushes the
// registration screen and the forgot-account/password hub on its navigation controller.
//
// A sign-in or a trial start is told to the facade by "NOTF_LOGIN" or "NOTF_QUICK", whose
// object is an nlohmann::json dictionary holding "guid" and "token_key". A sign-in's answer is
// read against the name and password length that request was sent with, whatever the fields
// hold when it arrives. A name the server did not know is refused at once on the next tries
// until the name changes, or until it has a saved login (after it signed in or registered).
//
// Owns its view, the busy overlay and the two screens it pushes, which the facade makes through
// the factories of Services. Lives in a std::shared_ptr (make it with `create`). Main thread
// only; answers, notifications and timers all arrive on the main run loop.
class ZEuser_LoadingViewController : public ui::ViewController,
                                     public ServiceUserRequestDelegate,
                                     public SaveUserInfoDelegate,
                                     public ui::TextFieldDelegate {
public:
    static constexpr const char* kLoginNotification = "NOTF_LOGIN";
    static constexpr const char* kQuickNotification = "NOTF_QUICK";
    static constexpr int kUserNameFieldTag = 10;
    static constexpr int kPasswordFieldTag = 20;

    // The registration screen as this screen drives it: `prepare` empties it and sets its mode,
    // 0 for a new account, 1 for the upgrade of a trial account; then it is pushed.
    struct RegisterScreen {
        std::shared_ptr<ui::ViewController> controller;
        std::function<void(int model)> prepare;
    };

    // What the screen works with. The factories run once, at creation; a screen they do not
    // give is not opened (logged).
    struct Services {
        std::shared_ptr<ServiceUserRequest> transport = ServiceUserRequest::instanceUser();
        HistoryManage* savedLogins = &HistoryManage::instance();  // not owned; outlives the screen
        std::function<RegisterScreen()> makeRegisterScreen{};
        std::function<std::shared_ptr<ui::ViewController>()> makeRetrieveViewController{};
    };

    static std::shared_ptr<ZEuser_LoadingViewController> create(Services services);

    // A new showing: no prompt, empty fields, no tip, no keyboard, drop-down closed; quick play
    // gone for good once an account was registered on the device. The error cache and the
    // drop-down's names stay.
    void clearDate();
    void getUserList();

    // The buttons.
    void loadingAction();
    void quickPlayAction();
    void forgetPassword();
    void registerAction();

    // The prompts' notifications.
    void userQuickLogin();
    void userRegister();
    void changeInfo();
    void newInfo();

    void goToRegisterView(int model);

    void resultSuccess(const std::optional<std::string>& reply, const std::string& tag) override;
    void resultFaile(const net::Error& error, const std::string& tag) override;

    // A failed answer's text in its place; `userName` is the name the request was sent with.
    void showError(int code, const std::string& userName);
    void showEnd();

    void userClickName(std::int32_t row) override;
    void userClickDelete(std::int32_t row) override;
    bool textFieldShouldChangeCharactersInRange(ui::TextField& textField, ui::TextRange range,
                                                const std::string& replacementString) override;
    void textFieldDidBeginEditing(ui::TextField& textField) override;

    void setListData();
    void filterListData();
    void hideListView();
    void removeTextFieldResponder();

    const std::shared_ptr<ZEuser_LoadingView>& loadingView() const { return loadingView_; }
    const std::shared_ptr<CustomAlertView>& waitProgress() const { return waitProgress_; }
    const std::map<std::string, std::string>& erromes() const { return erromes_; }

private:
    // What a sign-in was sent with.
    struct SentSignIn {
        std::string userName;
        std::size_t passwordLength;
    };

    explicit ZEuser_LoadingViewController(Services services);
    void init(const Services& services);
    std::shared_ptr<ZEuser_LoadingViewController> self();
    std::function<void()> calling(void (ZEuser_LoadingViewController::*action)());
    void observe(const char* name, void (ZEuser_LoadingViewController::*handler)());

    void send(const SignInRequest& request, std::weak_ptr<ServiceUserRequestDelegate> delegate);
    void sendSignIn(const SignInRequest& request, SentSignIn sent);
    void signInAnswered(RequestRelay& relay, const std::optional<std::string>& reply,
                        const SentSignIn& sent);
    void signInFailed(RequestRelay& relay);
    std::shared_ptr<RequestRelay> takeSignIn(RequestRelay& relay);

    void signedIn(const nlohmann::json& data, const SentSignIn& sent);
    void quickPlayAnswered(const nlohmann::json& data);
    void checkVisitorAnswered(const nlohmann::json& data);
    void deviceListAnswered(const nlohmann::json& data);
    void answerFailed(int code, const std::string& tag, const std::string& userName);

    // The cached error of the name, forgotten once the name has a saved login.
    std::optional<std::string> cachedNameError(const std::string& lowercasedName);
    void showTip(const std::string& text, CustomField& field);
    void showMessage(const std::string& text);
    void post(const char* name, const nlohmann::json& object);

    std::shared_ptr<ZEuser_LoadingView> loadingView_;
    RegisterScreen uiVc_;
    std::shared_ptr<ui::ViewController> rvc_;
    std::shared_ptr<CustomAlertView> waitProgress_;
    std::map<std::string, std::string> erromes_;  // lower-cased name -> its error text

    std::shared_ptr<ServiceUserRequest> transport_;
    HistoryManage* savedLogins_;
    std::vector<std::shared_ptr<RequestRelay>> signInsInFlight_;
    std::vector<ns::ObserverToken> observers_;
};
