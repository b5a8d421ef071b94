#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "libs/ZEuser/ServiceUserRequest.h"
#include "libs/ZEuser/AccountReply.h"
#include "libs/ZEuser/screens/RequestRelay.h"
#include "libs/ZEuser/screens/SuggestViewController.h"
#include "libs/ZEuser/screens/ZEuser_RegisterView.h"
#include "libs/ZEuser/widgets/CustomAlertView.h"
#include "libs/ZEuser/xDatabase/HistoryManage.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"

// The registration screen: a new named account (model 0) or the upgrade of this device's trial
// account (model 1). It checks the typed values, asks the account server whether the name is
// free when the name field is left ("getusernameexist", tag "check") and registers ("register",
// tag "register"). A registered account replaces the current-account map, becomes a saved
// login, leaves the install marker and opens the after-registration screen on this screen's
// navigation stack.
//
// Every answer is read against what its own request sent (the name, the password's length), so
// the player's typing while a request runs cannot change what is stored. Names the server
// reported taken are remembered, lower-cased, for the life of the controller.
//
// The controller owns its view, the after-registration controller and the busy overlay; it
// lives as long as the sign-in screen that created it. The transport and the saved-login store
// are given at creation. Main thread only.
class ZEuser_RegisterViewController : public ui::ViewController, public ui::TextFieldDelegate {
public:
    static constexpr int kNameTag = 1;
    static constexpr int kPasswordTag = 2;
    static constexpr int kPasswordAgainTag = 3;
    static constexpr std::int32_t kUpgradeModel = 1;

    // What a registration sent that its answer needs.
    struct SentRegistration {
        std::string userName;  // as typed
        int passwordLength;    // UTF-16 units of the password before escaping
    };

    static std::shared_ptr<ZEuser_RegisterViewController> create(
        std::shared_ptr<ServiceUserRequest> transport = ServiceUserRequest::instanceUser(),
        HistoryManage& savedLogins = HistoryManage::instance());
    ~ZEuser_RegisterViewController() override;

    // The request parameters, in their order; a missing value (no bundle identifier, a channel
    // file without "channelId") ends them.
    static std::map<std::string, std::string> nameCheckParameters(const std::string& userName);
    static std::map<std::string, std::string> registerParameters(std::int32_t model,
                                                                 const std::string& userName,
                                                                 const std::string& password);
    // The current-account map of a registered account: "user_name", "uesr_token", "uesr_guid",
    // "service_token_key", up to the first that the answer's data lacks.
    static nlohmann::json registeredAccount(const std::string& userName,
                                            const nlohmann::json& data);

    std::int32_t model() const { return model_; }
    void setModel(std::int32_t model) { model_ = model; }

    // Empties the three fields, hides the bubble and takes the keyboard away. The remembered
    // names, the bubble's font and the busy overlay stay as they are.
    void clearDate();
    void removeTextFieldResponder();

    // Each shows its message under its field when it answers false.
    bool checkName();
    bool checkPwd();
    bool checkAgPwd();

    void checkNameToService(const std::string& userName);
    // The "注 册" button.
    void registerAction();

    // The answers, each with what its request sent.
    void nameCheckAnswered(const std::string& sentName, const std::optional<std::string>& reply);
    void registrationAnswered(const SentRegistration& sent,
                              const std::optional<std::string>& reply);
    // Either request failed to connect or timed out: "网络异常" for two seconds.
    void resultFaile();

    // The code's text alone in the busy overlay for two seconds.
    void showError(int code);
    void showEnd();

    const std::shared_ptr<ZEuser_RegisterView>& registerView() const { return registerView_; }
    const std::shared_ptr<SuggestViewController>& successView() const { return successView_; }
    const std::shared_ptr<CustomAlertView>& waitProgress() const { return waitProgress_; }
    // Lower-cased name -> the text of result code 2.
    const std::map<std::string, std::string>& erromes() const { return erromes_; }

    void textFieldDidBeginEditing(ui::TextField& field) override;
    void textFieldDidEndEditing(ui::TextField& field) override;
    bool textFieldShouldChangeCharactersInRange(ui::TextField& field, ui::TextRange range,
                                                const std::string& replacementString) override;

private:
    ZEuser_RegisterViewController(std::shared_ptr<ServiceUserRequest> transport,
                                  HistoryManage& savedLogins);
    void wire();

    void showNameTip(const std::string& text);
    // Shows the problem under the field's container; answers whether there was none.
    bool passes(const std::optional<std::string>& problem, const CustomField& field);
    // On a phone the bubble's font becomes 10 points, for good.
    void useSmallTipFontOnPhone();
    void registered(const SentRegistration& sent, const nlohmann::json& data);

    // Sends the route with a relay that hands the answer, or the failure, to `answered`.
    void send(const std::string& route, const std::map<std::string, std::string>& parameters,
              const std::string& tag,
              std::function<void(ZEuser_RegisterViewController&, const std::optional<std::string>&)>
                  answered);
    void forget(const RequestRelay& relay);

    std::shared_ptr<ServiceUserRequest> transport_;
    HistoryManage* savedLogins_;
    std::shared_ptr<ZEuser_RegisterView> registerView_;
    std::shared_ptr<SuggestViewController> successView_;
    std::shared_ptr<CustomAlertView> waitProgress_;
    std::int32_t model_ = 0;
    std::map<std::string, std::string> erromes_;
    std::vector<std::shared_ptr<RequestRelay>> inFlight_;
};
