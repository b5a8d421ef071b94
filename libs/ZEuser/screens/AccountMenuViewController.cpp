/*
 * Runs the account menu: opens the change-password, phone-binding or phone-change screen on the
 * menu's navigation stack, and logs the account out. `create` builds the controller and then
 * `wire`s the buttons, which needs a shared owner. A logout sends a request through the shared
 * transport and shows a busy overlay; the reply either shows an error message or posts the logout
 * notification, hides the overlay and empties the current-account map. The three sub-screens are
 * made once and reused, cleared before each push.
 */
#include "libs/ZEuser/screens/AccountMenuViewController.h"

#include "libs/ZEuser/DESUserUtils.h"
#include "libs/ZEuser/OrderedEntries.h"
#include "libs/ZEuser/RootView.h"
#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/AccountReply.h"
#include "libs/ZEuser/security/SecurityRequest.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

namespace {

// Reply code treated like success on logout; -1 stands for a failed request and selects that
// message text.
constexpr int kSignInExpired = 3;
constexpr int kNetworkFailure = -1;
constexpr double kMessageSeconds = 2.0;
// The change-password screen lies this far left of the root view's origin.
constexpr double kChangePasswordX = -20;

// An entry of the current-account map as "%@" writes it; "(null)" when missing.
std::string accountText(const std::string& key) {
    // A missing key gives "(null)", so the name line then reads "用户名:(null)".
    return UserInfo::getUserInfoText(key).value_or("(null)");
}

std::string userNameLine() {
    return "用户名:" + accountText("user_name");
}

}  // namespace

// Two steps because `wire` calls `shared_from_this`, which needs the shared owner that exists only
// once the constructor has returned.
std::shared_ptr<AccountMenuViewController> AccountMenuViewController::create(
    std::shared_ptr<ServiceUserRequest> transport) {
    std::shared_ptr<AccountMenuViewController> controller(
        new AccountMenuViewController(std::move(transport)));
    controller->wire();
    return controller;
}

// All three sub-screens send through this controller's transport.
AccountMenuViewController::AccountMenuViewController(std::shared_ptr<ServiceUserRequest> transport)
    : transport_(std::move(transport)),
      acView_(std::make_shared<AccountMenu>()),
      changePasswordViewController_(SecurityViewController::make<ZEuser_ChangePasswordViewController>()),
      bandingPhoneViewController_(SecurityViewController::make<ZEuser_bandingPhoneViewController>()),
      changeTelVc_(SecurityViewController::make<ChangeTelViewController>()),
      waitProgress_(std::make_shared<CustomAlertView>()) {
    changePasswordViewController_->setRequestSender(transport_);
    bandingPhoneViewController_->setRequestSender(transport_);
    changeTelVc_->setRequestSender(transport_);
}

AccountMenuViewController::~AccountMenuViewController() {
    // Removes only the targets added for this controller.
    for (const auto& entry : {acView_->changePasswordBtn(), acView_->bindingPhoneBtn(), acView_->unsubscribeBtn()}) {
        entry->removeTarget(this, ui::ControlEvent::TouchUpInside);
    }
}

void AccountMenuViewController::wire() {
    const std::weak_ptr<AccountMenuViewController> weak =
        std::static_pointer_cast<AccountMenuViewController>(shared_from_this());
    // Each menu button paired with the member function its touch runs.
    const std::pair<const std::shared_ptr<ui::Button>&, void (AccountMenuViewController::*)()> entries[] = {
        {acView_->changePasswordBtn(), &AccountMenuViewController::changePassword},
        {acView_->bindingPhoneBtn(), &AccountMenuViewController::bindingPhone},
        {acView_->unsubscribeBtn(), &AccountMenuViewController::unsubscribe},
    };
    for (const auto& [button, entryAction] : entries) {
        // A copy: clang before 16 cannot capture a structured binding.
        const auto action = entryAction;
        button->addTarget(
            this,
            [weak, action](ui::Control&) {
                // Held while the action runs: a push or a logout may change who keeps it.
                if (const auto self = weak.lock()) ((*self).*action)();
            },
            ui::ControlEvent::TouchUpInside);
    }
    // The wait overlay is added after the view is set, so it lies above every menu subview.
    setView(acView_);
    acView_->addSubview(waitProgress_);
}

// The guid comes from the current-account map; the other values from `SecurityRequest`.
std::map<std::string, std::string> AccountMenuViewController::logoutParameters() {
    return OrderedEntries::texts({
        {"idfa", SecurityRequest::idfa()},
        {"mac", SecurityRequest::mac()},
        {"user_guid", UserInfo::getUserInfoText("uesr_guid")},
        {"current_app_id", SecurityRequest::currentAppId()},
        {"token", SecurityRequest::token()},
        {"ver", SecurityRequest::ver()},
    });
}

// Replaces the phone entry's caption; the layout keeps it at the entry's full width.
void AccountMenuViewController::setTelState(const std::string& title) {
    acView_->bindingLabel()->setText(title);
}

// Cleared before every push, so an earlier visit's input does not show. Without a root view the
// screen keeps its earlier frame but is still pushed.
void AccountMenuViewController::changePassword() {
    changePasswordViewController_->clearDate();
    if (const auto root = RootView::view()) {
        const ui::Size size = root->frame().size;
        changePasswordViewController_->view()->setFrame(ui::Rect(kChangePasswordX, 0, size.width, size.height));
    } else {
        ns::log("account menu: no root view to size the change-password screen by");
    }
    changePasswordViewController_->cpView()->userNameLabel()->setText(userNameLine());
    push(changePasswordViewController_);
}

void AccountMenuViewController::bindingPhone() {
    // "1" opens the phone-change screen; any other value, "(null)" included, opens the binding
    // screen.
    if (accountText("uesr_tel_stat") == "1") {
        changeTelVc_->clearData();
        changeTelVc_->ctv()->labelName()->setText(userNameLine());
        push(changeTelVc_);
        return;
    }
    bandingPhoneViewController_->clearDate();
    bandingPhoneViewController_->bpView()->nameLabel()->setText(userNameLine());
    push(bandingPhoneViewController_);
}

// Pushes animated onto the stack holding the menu; off any stack, it only logs.
void AccountMenuViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
    if (const auto navigation = navigationController()) {
        navigation->pushViewController(screen, ui::Animated::Yes);
    } else {
        ns::log("account menu: the menu is on no navigation stack; nothing opens");
    }
}

// The request goes out before the busy overlay shows, with "注销中..." as its text.
void AccountMenuViewController::unsubscribe() {
    userLogOut();
    waitProgress_->changeMode(CustomAlertView::kBusyMode);
    waitProgress_->setTitleStr("注销中...");
    waitProgress_->show();
}

void AccountMenuViewController::userLogOut() {
    transport_->requestRoute(kRoute, logoutParameters(), kTag,
                             std::static_pointer_cast<AccountMenuViewController>(shared_from_this()));
}

void AccountMenuViewController::resultSuccess(const std::optional<std::string>& reply,
                                              const std::string& tag) {
    // Keeps the controller alive to the end even if a handler of the posted notification lets go
    // of its other owners.
    const auto keep = shared_from_this();
    const AccountReply answer = AccountReply::read(reply);
    // Codes other than success and 3 show their message whatever the tag, so the overlay switches
    // from busy to the error text.
    if (answer.code != AccountReply::kSuccess && answer.code != kSignInExpired) {
        showError(answer.code);
        return;
    }
    if (tag != kTag) return;
    // Handlers of the notification run while the current-account map still holds the account; it
    // is emptied only afterwards.
    ns::NotificationCenter::defaultCenter().post(kLogoutNotification, answer.data);
    showEnd();
    UserInfo::setUserInfoMap(nullptr);
}

void AccountMenuViewController::resultFaile(const net::Error&, const std::string&) {
    showError(kNetworkFailure);
}

// Puts the overlay in message mode with the code's text and hides it after 2 seconds.
void AccountMenuViewController::showError(int code) {
    waitProgress_->changeMode(CustomAlertView::kMessageMode);
    waitProgress_->setTitleStr(DESUserUtils::getCodeStr(code));
    waitProgress_->show();
    waitProgress_->hideAfter(kMessageSeconds);
}

// Hides the overlay at once, leaving it in busy mode.
void AccountMenuViewController::showEnd() {
    waitProgress_->hide();
}
