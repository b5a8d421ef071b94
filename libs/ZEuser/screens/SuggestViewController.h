#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "libs/ZEuser/screens/SuggestView.h"
#include "platform/ui/ViewController.h"

// The after-registration screen, pushed by the registration screen onto the sign-in stack. It
// sends nothing and keeps nothing: "立即绑定" asks the account facade for the account menu
// ("NOTF_LOGBANDING", no object; the screen stays where it is), "下次再说" goes back to the
// sign-in screen and hands the new account from the current-account map to the facade
// ("NOTF_LOGIN", whose object is an nlohmann::json dictionary of "user_name", "guid" and
// "token_key"). Owns its view. Main thread only.
class SuggestViewController : public ui::ViewController {
public:
    static constexpr const char* kLoginNotification = "NOTF_LOGIN";
    static constexpr const char* kBindingNotification = "NOTF_LOGBANDING";

    static std::shared_ptr<SuggestViewController> create();
    ~SuggestViewController() override;

    void binDingAction();
    void loginAction();

    // The "NOTF_LOGIN" object of the account in the current-account map: "user_name", "guid"
    // (the map's "uesr_guid"), "token_key" (its "service_token_key"), up to the first the map
    // lacks.
    static nlohmann::json loginObject();

    const std::shared_ptr<SuggestView>& suggestView() const { return suggestView_; }

private:
    SuggestViewController();

    std::shared_ptr<SuggestView> suggestView_;
};
