#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libs/ZEuser/OrderedEntries.h"
#include "libs/ZEuser/ServiceUserRequest.h"
#include "libs/ZEuser/ServiceUserRequestDelegate.h"
#include "libs/ZEuser/AccountReply.h"
#include "libs/ZEuser/security/SecurityRequest.h"
#include "libs/ZEuser/security/SecurityView.h"
#include "libs/ZEuser/widgets/CustomAlertView.h"
#include "libs/ZEuser/widgets/CustomRegisterAlertViewDelegate.h"
#include "platform/ui/Animated.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"

// The controller half of every security and recovery screen with a form: it owns its
// SecurityView and the busy overlay (`waitProgress`, the view's topmost subview, also the
// surface of the two-second message), is the delegate of every registered field and, where the
// screen says so, of the message prompt; it sends the screen's requests in the account envelope
// and hears their answers.
//
// How a screen's controller plugs in:
//   1. Derive, take the Passkey in the constructor and pass it on with the view and the
//      screen's Options. Create controllers only with make<Screen>(): it wires the delegates,
//      installs the view and puts the busy overlay on top once the controller is shared.
//   2. In the constructor wire the buttons with onTap (the actions are taken away again when
//      the controller goes) and give the inner fields their tags. Controllers of next screens
//      are made with make<> and handed to adoptNextScreen, so they share the request sender.
//   3. Checks show their text with showTip under a field and stop. The envelope joins
//      "key=value" pairs with "&" unescaped: a typed password is percent-escaped, and any other
//      typed value is sent only after a check that lets nothing but ASCII digits through.
//   4. Send with send(route, tag, parameters gathered by OrderedEntries::texts, busy text).
//   5. Override handleAnswer: check the tag, handle code 1 and the codes the screen handles,
//      hand the rest to showError. Override showError for the screen's own codes and call
//      this class's showError for the others: code 3 hides the overlay and posts
//      "NOTF_TIMEOUT"; any other code is the two-second message of its text.
//   6. Override answerArrived for what a screen does with any answer, whatever the tag.
//   7. A success that ends in the message prompt calls showSuccessMessage; the prompt's
//      "确 定" then pops the stack to its root (Options::successReturn).
// Main thread only. Requests hold the controller weakly: an answer for a controller that is
// gone is dropped.
class SecurityViewController : public ui::ViewController,
                               public ui::TextFieldDelegate,
                               public ServiceUserRequestDelegate,
                               public CustomRegisterAlertViewDelegate {
public:
    // Only make<> can make one, so every controller is wired.
    class Passkey {
        friend class SecurityViewController;
        Passkey() = default;
    };

    enum class BlankRefusal { Off, On };
    enum class PromptDelegate { None, Controller };

    struct Options {
        BlankRefusal blankRefusal = BlankRefusal::Off;
        PromptDelegate promptDelegate = PromptDelegate::None;
        ui::Animated successReturn = ui::Animated::Yes;
    };

    template <typename Screen>
    static std::shared_ptr<Screen> make() {
        auto screen = std::make_shared<Screen>(Passkey{});
        screen->wire();
        return screen;
    }

    ~SecurityViewController() override;

    const std::shared_ptr<CustomAlertView>& waitProgress() const { return waitProgress_; }
    bool isSuccess() const { return isSuccess_; }

    // The transport requests go through; the process's one unless a test gives its own. Passed
    // on to adopted next screens.
    void setRequestSender(std::shared_ptr<ServiceUserRequest> sender);

    void removeTextFieldResponder();
    // Hides the busy overlay.
    void showEnd();
    virtual void showError(int code);

    void textFieldDidBeginEditing(ui::TextField& field) override;
    bool textFieldShouldChangeCharactersInRange(ui::TextField& field, ui::TextRange range,
                                                const std::string& replacementString) override;
    void resultSuccess(const std::optional<std::string>& reply, const std::string& tag) final;
    void resultFaile(const net::Error& error, const std::string& tag) final;
    void backToClick() override;

protected:
    SecurityViewController(Passkey, std::shared_ptr<SecurityView> view, Options options);

    virtual void answerArrived(const std::string& /*tag*/) {}
    virtual void handleAnswer(const std::string& /*tag*/, const AccountReply& /*answer*/) {}

    // The action runs with the controller held, so it may pop the screen.
    void onTap(ui::Button& button, std::function<void()> action);
    void adoptNextScreen(std::shared_ptr<SecurityViewController> next);

    void send(const std::string& route, const std::string& tag,
              const std::map<std::string, std::string>& parameters,
              std::optional<std::string> busyText = std::nullopt);
    void showTip(std::string text, const CustomField& field);
    void showBusy(const std::string& text);
    // The two-second message of the code's text ("" for a code without one).
    void flash(int code);
    void postTimeout();
    void showSuccessMessage(const std::string& message);
    std::shared_ptr<SecurityView> formView() const { return formView_; }

private:
    void wire();
    std::shared_ptr<SecurityViewController> sharedSelf();

    std::shared_ptr<SecurityView> formView_;
    std::shared_ptr<CustomAlertView> waitProgress_;
    Options options_;
    bool isSuccess_ = false;
    std::shared_ptr<ServiceUserRequest> requestSender_;
    std::vector<std::weak_ptr<ui::Control>> wiredControls_;
    std::vector<std::shared_ptr<SecurityViewController>> nextScreens_;
};
