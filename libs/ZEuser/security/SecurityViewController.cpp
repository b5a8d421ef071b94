/*
 * Implements the controller half shared by the security screens. After construction, wire() makes
 * the controller the delegate of every registered field and, when the options ask for it, of the
 * prompt; it then installs the view and adds the wait overlay above it. onTap gives buttons their
 * actions and records each control, so the destructor can remove its targets. send issues requests
 * through the current transport, and replies come back to resultSuccess or resultFaile. Errors end
 * either in a two-second message or, for an expired sign-in, in the timeout notification.
 */
#include "libs/ZEuser/OrderedEntries.h"
#include "libs/ZEuser/security/SecurityViewController.h"

#include "libs/ZEuser/DESUserUtils.h"
#include "libs/ZEuser/security/SecurityChecks.h"
#include "libs/ZEuser/security/SecurityNotifications.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

namespace {

// How long flash leaves a message up before hideAfter removes it.
constexpr double kMessageSeconds = 2.0;

}  // namespace

SecurityViewController::SecurityViewController(Passkey, std::shared_ptr<SecurityView> view,
                                               Options options)
    : formView_(std::move(view)),
      waitProgress_(std::make_shared<CustomAlertView>()),
      options_(options),
      requestSender_(ServiceUserRequest::instanceUser()) {}

SecurityViewController::~SecurityViewController() {
    // Controls are held weakly, so a button that is already gone is skipped rather than kept alive
    // by the controller.
    for (const auto& weakControl : wiredControls_) {
        if (auto control = weakControl.lock()) {
            control->removeTarget(this, ui::ControlEvent::TouchUpInside);
        }
    }
}

std::shared_ptr<SecurityViewController> SecurityViewController::sharedSelf() {
    return std::static_pointer_cast<SecurityViewController>(shared_from_this());
}

void SecurityViewController::wire() {
    const auto self = sharedSelf();
    // This is an aliasing pointer: it shares ownership of the whole controller while pointing at
    // the controller's field-delegate part.
    const std::shared_ptr<ui::TextFieldDelegate> fieldDelegate(self, this);
    for (const auto& field : formView_->fields()) field->textField()->setDelegate(fieldDelegate);
    if (options_.promptDelegate == PromptDelegate::Controller && formView_->mandatoryTip()) {
        formView_->mandatoryTip()->setDelegate(
            std::shared_ptr<CustomRegisterAlertViewDelegate>(self, this));
    }
    // The overlay is added after setView, which puts it above every subview of the form, including
    // the tip and the prompt.
    setView(formView_);
    formView_->addSubview(waitProgress_);
}

void SecurityViewController::setRequestSender(std::shared_ptr<ServiceUserRequest> sender) {
    requestSender_ = sender;
    // The transport is passed to every adopted screen, and on down from those screens, so a whole
    // chain of screens uses one sender.
    for (const auto& next : nextScreens_) next->setRequestSender(sender);
}

void SecurityViewController::onTap(ui::Button& button, std::function<void()> action) {
    button.addTarget(
        this,
        [this, action = std::move(action)](ui::Control&) {
            // The action may pop this controller, so keep holds it until the action returns.
            auto keep = shared_from_this();
            action();
        },
        ui::ControlEvent::TouchUpInside);
    // The button must already be owned by a shared_ptr, because shared_from_this requires it.
    wiredControls_.push_back(std::static_pointer_cast<ui::Control>(button.shared_from_this()));
}

void SecurityViewController::adoptNextScreen(std::shared_ptr<SecurityViewController> next) {
    // The next screen takes this screen's transport when it is adopted; later changes reach it
    // through setRequestSender.
    next->setRequestSender(requestSender_);
    nextScreens_.push_back(std::move(next));
}

void SecurityViewController::removeTextFieldResponder() {
    formView_->removeTextFieldResponder();
}

void SecurityViewController::showEnd() {
    waitProgress_->hide();
}

void SecurityViewController::showError(int code) {
    // An expired sign-in does not flash a message: it hides the overlay and posts the timeout
    // instead.
    if (code == AccountReply::kSignInExpired) {
        postTimeout();
        return;
    }
    flash(code);
}

void SecurityViewController::textFieldDidBeginEditing(ui::TextField&) {
    if (formView_->tip()) formView_->tip()->clearTip();
}

bool SecurityViewController::textFieldShouldChangeCharactersInRange(
    ui::TextField&, ui::TextRange, const std::string& replacementString) {
    // With the refusal on, only a single typed blank is refused; pasted text that contains blanks
    // still passes.
    return options_.blankRefusal == BlankRefusal::Off ||
           !SecurityChecks::isTypedBlank(replacementString);
}

void SecurityViewController::resultSuccess(const std::optional<std::string>& reply,
                                           const std::string& tag) {
    // answerArrived and handleAnswer both run while the controller is held, since either one may
    // pop it.
    auto keep = shared_from_this();
    answerArrived(tag);
    handleAnswer(tag, AccountReply::read(reply));
}

void SecurityViewController::resultFaile(const net::Error&, const std::string&) {
    // Every transport error shows the same message, the one for the network-failure code, whatever
    // the error or the tag.
    flash(AccountReply::kNetworkFailure);
}

void SecurityViewController::backToClick() {
    auto keep = shared_from_this();
    // The screen pops to the root only after a success message; the flag is cleared either way, so
    // one success pops only once.
    if (isSuccess_) {
        if (auto navigation = navigationController()) {
            navigation->popToRootViewController(options_.successReturn);
        }
    }
    isSuccess_ = false;
}

void SecurityViewController::send(const std::string& route, const std::string& tag,
                                  const std::map<std::string, std::string>& parameters,
                                  std::optional<std::string> busyText) {
    // The reply reaches this controller through an aliasing pointer, in the same way as the field
    // delegate. The busy overlay appears only when a text is given, and only after the request has
    // been sent.
    requestSender_->requestRoute(route, parameters, tag,
                                 std::shared_ptr<ServiceUserRequestDelegate>(sharedSelf(), this));
    if (busyText) showBusy(*busyText);
}

void SecurityViewController::showTip(std::string text, const CustomField& field) {
    formView_->tip()->showErrorTip(std::move(text), *field.textField());
}

void SecurityViewController::showBusy(const std::string& text) {
    waitProgress_->changeMode(CustomAlertView::kBusyMode);
    waitProgress_->setTitleStr(text);
    waitProgress_->show();
}

void SecurityViewController::flash(int code) {
    waitProgress_->changeMode(CustomAlertView::kMessageMode);
    waitProgress_->setTitleStr(DESUserUtils::getCodeStr(code));
    waitProgress_->show();
    waitProgress_->hideAfter(kMessageSeconds);
}

void SecurityViewController::postTimeout() {
    // Hidden first, so the screen shows no stale spinner when it is opened again.
    showEnd();
    // The object carries the account map's own values for both keys, each read as it is stored,
    // with nullopt for a key that is missing.
    ns::NotificationCenter::defaultCenter().post(
        security_notifications::kTimeout,
        OrderedEntries::values(
            {{"uesr_guid", SecurityRequest::accountValue("uesr_guid")},
             {"user_name", SecurityRequest::accountValue("user_name")}}));
}

void SecurityViewController::showSuccessMessage(const std::string& message) {
    // Sets the flag that backToClick reads, so the next call to backToClick pops to the root.
    isSuccess_ = true;
    formView_->mandatoryTip()->showMessage(message);
}
