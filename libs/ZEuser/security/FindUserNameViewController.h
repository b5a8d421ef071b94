#pragma once

#include <memory>
#include <string>

#include "libs/ZEuser/security/FindUserNameView.h"
#include "libs/ZEuser/security/SecurityViewController.h"

// User-name recovery: "getbackusername" has the server send the account's name by SMS to the
// typed bound number; the success message names the number sent and its "确 定" returns to the
// root of the stack at once. Made once by the recovery hub with make<> and reused; the hub
// calls clearDate before each push. Main thread only.
class FindUserNameViewController : public SecurityViewController {
public:
    static constexpr const char* kRoute = "getbackusername";
    static constexpr const char* kTag = "findName";
    static constexpr int kPhoneTag = 10;

    explicit FindUserNameViewController(Passkey key);

    const std::shared_ptr<FindUserNameView>& findNameView() const { return view_; }

    // The entry reset: the number emptied, the tip hidden, the keyboard dropped.
    void clearDate();
    // "下一步".
    void click();

    void textFieldDidBeginEditing(ui::TextField& field) override;
    void textFieldDidEndEditing(ui::TextField& field) override;
    void showError(int code) override;

    // The success message for the number: its digits in groups of 3, 4 and 4.
    static std::string sentMessage(const std::string& phone);

private:
    void handleAnswer(const std::string& tag, const AccountReply& answer) override;
    // The tip for a number that may not be sent; true when it may.
    bool checkNumber(const std::string& phone);
    void showPromptEnd(const std::string& message);

    std::shared_ptr<FindUserNameView> view_;
    // The number of the request in flight, for the success message.
    std::string sentPhone_;
};
