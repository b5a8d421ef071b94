/*
 * Drives the sign-in screen. It builds ZEuser_LoadingView, acts as delegate for its text fields
 * and drop-down, and turns button taps and alert-view notifications into requests or screen
 * pushes. Outcomes are reported as notifications on the default center. Sign-ins go through a
 * RequestRelay of their own, held in signInsInFlight_ until it answers or fails. Quick play, the
 * visitor check and the device list answer to the controller itself through resultSuccess and
 * resultFaile, told apart by tag. Every request first puts waitProgress_ into busy mode, and each
 * answer path either hides it or turns it into a timed message. Answers and field edits share
 * three pieces of state: saved logins, the per-name error cache erromes_ and the drop-down's name
 * array.
 */
#include "libs/ZEuser/screens/ZEuser_LoadingViewController.h"

#include <algorithm>
#include <any>
#include <cstdlib>
#include <typeinfo>

#include "libs/ZEuser/AccountReply.h"
#include "libs/ZEuser/ClassName.h"
#include "libs/ZEuser/DESUserUtils.h"
#include "libs/ZEuser/RootView.h"
#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/screens/InstallMarker.h"
#include "libs/ZEuser/screens/RequestRelay.h"
#include "libs/ZEuser/screens/SignInAnswer.h"
#include "libs/ZEuser/screens/SignInFields.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace {

// Codes compared with the code in AccountReply's answer.
constexpr int kLockedAccount = 7;
constexpr int kNoSuchAccount = 6;
constexpr int kWrongPassword = 4;
constexpr int kPhoneWithoutAccount = 13;
// This code and kNetworkFailure are only passed to DESUserUtils::getCodeStr in this file, to get
// message text.
constexpr int kUserListFailed = 501;
constexpr int kNetworkFailure = -1;
// How long a message-mode alert shows before hideAfter closes it.
constexpr double kMessageSeconds = 2.0;
// Used when this controller resizes the drop-down. The view's own layout uses its table's shadow
// height instead.
constexpr double kShadowHeight = 8;
constexpr std::size_t kMostListRows = 3;
// The hub is placed this far left of the root view's origin.
constexpr double kRetrieveViewX = -20;

}  // namespace

// Construction goes through a shared_ptr first because init calls self(), which relies on
// shared_from_this and so needs an owning shared_ptr to exist.
std::shared_ptr<ZEuser_LoadingViewController> ZEuser_LoadingViewController::create(
    Services services) {
    std::shared_ptr<ZEuser_LoadingViewController> controller(
        new ZEuser_LoadingViewController(services));
    controller->init(services);
    return controller;
}

// The transport is moved out of services here; init still reads the two screen factories from it
// afterwards.
ZEuser_LoadingViewController::ZEuser_LoadingViewController(Services services)
    : transport_(std::move(services.transport)), savedLogins_(services.savedLogins) {}

std::shared_ptr<ZEuser_LoadingViewController> ZEuser_LoadingViewController::self() {
    return std::static_pointer_cast<ZEuser_LoadingViewController>(shared_from_this());
}

void ZEuser_LoadingViewController::init(const Services& services) {
    loadingView_ = std::make_shared<ZEuser_LoadingView>();
    const auto me = self();

    const auto& nameField = loadingView_->userNameField()->textField();
    // The delegate methods tell the fields apart by comparing a text field's tag with
    // kUserNameFieldTag. Any other field is treated as the password field.
    nameField->setTag(kUserNameFieldTag);
    nameField->setDelegate(me);
    loadingView_->userNameList()->setSaveUserInfoDelegate(me);
    loadingView_->passwordField()->setTag(kPasswordFieldTag);
    loadingView_->passwordField()->textField()->setDelegate(me);

    // Each button's member action is wrapped by calling, so the button target refers to the
    // controller only weakly.
    const std::pair<const std::shared_ptr<ui::Button>&, void (ZEuser_LoadingViewController::*)()>
        buttons[] = {
            {loadingView_->loadingActionBtn(), &ZEuser_LoadingViewController::loadingAction},
            {loadingView_->quickPlayActionBtn(), &ZEuser_LoadingViewController::quickPlayAction},
            {loadingView_->forgetPasswordBtn(), &ZEuser_LoadingViewController::forgetPassword},
            {loadingView_->registerBtn(), &ZEuser_LoadingViewController::registerAction},
        };
    for (const auto& [button, action] : buttons) {
        button->addTarget(
            this, [call = calling(action)](ui::Control&) { call(); },
            ui::ControlEvent::TouchUpInside);
    }

    // Either factory may be absent. goToRegisterView and forgetPassword then log and open nothing.
    if (services.makeRegisterScreen) uiVc_ = services.makeRegisterScreen();
    if (services.makeRetrieveViewController) rvc_ = services.makeRetrieveViewController();

    setView(loadingView_);
    // Added after every widget the view made itself, as its last subview.
    waitProgress_ = std::make_shared<CustomAlertView>();
    loadingView_->addSubview(waitProgress_);

    // Observed from any sender. The observer tokens are kept in observers_.
    observe(CustomRegisterAlertView::kQuickLoginNotification,
            &ZEuser_LoadingViewController::userQuickLogin);
    observe(CustomRegisterAlertView::kRegisterNotification,
            &ZEuser_LoadingViewController::userRegister);
    observe(CustomChangeTip::kChangeNotification, &ZEuser_LoadingViewController::changeInfo);
    observe(CustomChangeTip::kNewNotification, &ZEuser_LoadingViewController::newInfo);
}

// The action bound to this controller weakly; while it runs the controller is held, since it
// may push or pop screens.
std::function<void()> ZEuser_LoadingViewController::calling(
    void (ZEuser_LoadingViewController::*action)()) {
    std::weak_ptr<ZEuser_LoadingViewController> weak = self();
    return [weak, action] {
        // If the controller is already gone, the call does nothing.
        if (const auto self = weak.lock()) ((*self).*action)();
    };
}

void ZEuser_LoadingViewController::observe(const char* name,
                                           void (ZEuser_LoadingViewController::*handler)()) {
    observers_.push_back(ns::NotificationCenter::defaultCenter().addObserver(
        name, nullptr, [call = calling(handler)](const ns::Notification&) { call(); }));
}

// Resets the form. Only once InstallMarker exists does it also hide quick play and give the login
// button its lone picture.
void ZEuser_LoadingViewController::clearDate() {
    loadingView_->mandatoryTip()->hiddenTip();
    loadingView_->userNameField()->setStr("");
    loadingView_->passwordField()->setStr("");
    loadingView_->tip()->clearTip();
    removeTextFieldResponder();
    if (!InstallMarker::exists()) return;
    loadingView_->quickPlayActionBtn()->setHidden(true);
    loadingView_->loadingActionBtn()->setBackgroundImage(loadingView_->loneLoginButtonPicture(),
                                                         ui::ControlState::Normal);
    // A tablet's next layout pass moves the button; a phone moves it at once.
    if (AccountLook::deviceClass() == AccountLook::DeviceClass::Phone)
        loadingView_->layoutSubviews();
}

// The answer reaches resultSuccess under kDeviceListTag and replaces the drop-down's names.
void ZEuser_LoadingViewController::getUserList() {
    send(SignInRequest::deviceList(SignInRequest::Device::current()), self());
}

void ZEuser_LoadingViewController::loadingAction() {
    const std::string userName = loadingView_->userNameField()->getStr();
    // A name the server already reported as unknown is refused here without a request. Lookup is
    // by lowercased name, so "Bob" and "bob" share one entry.
    if (const auto error = cachedNameError(ns::Text::lowercased(userName))) {
        showTip(*error, *loadingView_->userNameField());
        return;
    }
    // Any attempt that gets past the cache empties all of it, so a rejected name is refused
    // locally only until some other name is tried.
    erromes_.clear();
    const std::string password = loadingView_->passwordField()->getStr();
    // Local checks on both fields. The refusal says which field gets the tip.
    if (const auto refusal = SignInFields::refusal(userName, password)) {
        showTip(refusal->text, refusal->field == SignInFields::Field::UserName
                                   ? *loadingView_->userNameField()
                                   : *loadingView_->passwordField());
        return;
    }
    // A saved token for this name, looked up by the lowercased name, is sent along with the
    // password.
    const auto token =
        SignInRequest::savedToken(savedLogins_->getLoginUserPwd(ns::Text::lowercased(userName)));
    // Only the typed name and the password's UTF-16 length are kept for the answer. The length
    // later sizes the blanks shown for a picked account.
    sendSignIn(SignInRequest::login(SignInRequest::Device::current(), userName, password, token),
               {userName, ns::Text::utf16Length(password)});
    // Hides the keyboard and the drop-down once the request is on its way.
    removeTextFieldResponder();
}

void ZEuser_LoadingViewController::quickPlayAction() {
    // The answer reaches resultSuccess under kQuickPlayTag.
    send(SignInRequest::quickPlay(SignInRequest::Device::current()), self());
    removeTextFieldResponder();
}

void ZEuser_LoadingViewController::registerAction() {
    removeTextFieldResponder();
    // The answer decides, in checkVisitorAnswered, between the change tip and opening the
    // registration screen.
    send(SignInRequest::checkVisitor(SignInRequest::Device::current()), self());
}

void ZEuser_LoadingViewController::forgetPassword() {
    const auto navigation = navigationController();
    if (!rvc_ || !navigation) {
        ns::log("sign-in: the recovery hub cannot open: " +
                std::string(rvc_ ? "the screen is on no navigation stack" : "no hub was given"));
        return;
    }
    if (const auto root = RootView::view()) {
        // Resized on every open, before the push, so the hub follows the root view's current size.
        rvc_->view()->setFrame(ui::Rect({kRetrieveViewX, 0}, root->frame().size));
    } else {
        ns::log("sign-in: no root view to size the recovery hub by; it keeps its frame");
    }
    navigation->pushViewController(rvc_, ui::Animated::Yes);
    removeTextFieldResponder();
}

void ZEuser_LoadingViewController::userQuickLogin() {
    const auto account = UserInfo::getUserInfoMap();
    // Posts whatever the current-account map holds at this moment, or a null json when there is
    // none.
    post(kQuickNotification, account ? *account : nlohmann::json());
}

void ZEuser_LoadingViewController::userRegister() {
    goToRegisterView(1);
}

// Both the register and change notifications open the registration screen with model 1. Only the
// new-info notification uses 0.
void ZEuser_LoadingViewController::changeInfo() {
    goToRegisterView(1);
}

void ZEuser_LoadingViewController::newInfo() {
    goToRegisterView(0);
}

void ZEuser_LoadingViewController::goToRegisterView(int model) {
    loadingView_->changeTip()->hiddenTip();
    if (!uiVc_.controller) {
        ns::log("sign-in: no registration screen was given; nothing opens");
        return;
    }
    // Any model other than 0 reaches prepare as 1, so 5 becomes 1.
    if (uiVc_.prepare) uiVc_.prepare(model == 0 ? 0 : 1);
    const auto navigation = navigationController();
    ns::log("class1  " + (navigation ? ClassName::of(typeid(*navigation)) : std::string("(null)")));
    // Without a navigation controller the screen is prepared but not shown.
    if (navigation) navigation->pushViewController(uiVc_.controller, ui::Animated::Yes);
}

void ZEuser_LoadingViewController::send(const SignInRequest& request,
                                        std::weak_ptr<ServiceUserRequestDelegate> delegate) {
    // Every request shares this one alert. A later answer hides it through showEnd or turns it
    // into a message through showMessage.
    waitProgress_->changeMode(CustomAlertView::kBusyMode);
    waitProgress_->setTitleStr(request.busyText);
    waitProgress_->show();
    // The delegate is held weakly. Sign-ins pass their relay here; every other request passes the
    // controller.
    transport_->requestRoute(request.route, request.parameters, request.tag, std::move(delegate));
}

// Each sign-in has a relay of its own that knows what it was sent with; the transport holds
// relays weakly, so the screen keeps each one until its answer.
void ZEuser_LoadingViewController::sendSignIn(const SignInRequest& request, SentSignIn sent) {
    std::weak_ptr<ZEuser_LoadingViewController> weak = self();
    auto relay = std::make_shared<RequestRelay>(
        [weak, sent](RequestRelay& relay, const std::optional<std::string>& reply) {
            if (const auto self = weak.lock()) {
                // held keeps the relay alive through signInAnswered even though takeSignIn removes
                // it from signInsInFlight_.
                const auto held = self->takeSignIn(relay);
                self->signInAnswered(sent, reply);
            }
        },
        [weak](RequestRelay& relay, const net::Error&) {
            if (const auto self = weak.lock()) self->signInFailed(relay);
        });
    // Stored before sending, so the relay is already held if the answer arrives at once.
    signInsInFlight_.push_back(relay);
    send(request, relay);
}

// Matches by address. A relay that is no longer in the list gives nullptr, so taking it a second
// time changes nothing.
std::shared_ptr<RequestRelay> ZEuser_LoadingViewController::takeSignIn(RequestRelay& relay) {
    const auto found = std::find_if(signInsInFlight_.begin(), signInsInFlight_.end(),
                                    [&](const auto& held) { return held.get() == &relay; });
    if (found == signInsInFlight_.end()) return nullptr;
    auto taken = *found;
    signInsInFlight_.erase(found);
    return taken;
}

void ZEuser_LoadingViewController::signInAnswered(const SentSignIn& sent,
                                                  const std::optional<std::string>& reply) {
    removeTextFieldResponder();
    const auto answer = AccountReply::read(reply);
    if (answer.code == AccountReply::kSuccess) {
        signedIn(answer.data, sent);
    } else {
        // Uses the name that was sent, not the field's current text, so editing during the request
        // does not change which name gets cached as unknown.
        answerFailed(answer.code, SignInRequest::kLoginTag, sent.userName);
    }
}

void ZEuser_LoadingViewController::signInFailed(RequestRelay& relay) {
    const auto held = takeSignIn(relay);
    // The busy alert turns straight into the network-failure message.
    showMessage(DESUserUtils::getCodeStr(kNetworkFailure));
}

void ZEuser_LoadingViewController::resultSuccess(const std::optional<std::string>& reply,
                                                 const std::string& tag) {
    removeTextFieldResponder();
    const auto answer = AccountReply::read(reply);
    // A failure code is handled the same way for every tag. A successful answer with an unlisted
    // tag reaches no branch.
    if (answer.code != AccountReply::kSuccess) {
        // Here the name comes from the field as it is now.
        answerFailed(answer.code, tag, loadingView_->userNameField()->getStr());
    } else if (tag == SignInRequest::kQuickPlayTag) {
        quickPlayAnswered(answer.data);
    } else if (tag == SignInRequest::kCheckVisitorTag) {
        checkVisitorAnswered(answer.data);
    } else if (tag == SignInRequest::kDeviceListTag) {
        deviceListAnswered(answer.data);
    }
}

void ZEuser_LoadingViewController::resultFaile(const net::Error&, const std::string&) {
    // Every transport error, whatever the tag, shows the same network-failure message.
    showMessage(DESUserUtils::getCodeStr(kNetworkFailure));
}

void ZEuser_LoadingViewController::signedIn(const nlohmann::json& data, const SentSignIn& sent) {
    // Saved logins are keyed by the lowercased name, as loadingAction and cachedNameError look
    // them up.
    const std::string userName = ns::Text::lowercased(sent.userName);
    const auto token = SignInAnswer::text(data, "token");
    const auto length = static_cast<int>(sent.passwordLength);
    if (!savedLogins_->getLoginUserPwd(userName)) {
        // A first sign-in stores the length as text; a repeat sign-in passes it as an int.
        savedLogins_->addLoginUser(userName, std::to_string(length), token);
    } else {
        savedLogins_->updateLoginUserInfo(userName, length, token);
        // A name the player once removed from the drop-down comes back into it.
        savedLogins_->deleteDeleteLogUser(userName);
    }
    // The current-account map is replaced before the login is posted, so observers can already
    // read it.
    UserInfo::setUserInfoMap(SignInAnswer::accountAfterSignIn(userName, data));
    // Observers receive the server's data as it came, not the account map.
    post(kLoginNotification, data);
    showEnd();
    loadingView_->userNameField()->setStr("");
    loadingView_->passwordField()->setStr("");
}

void ZEuser_LoadingViewController::quickPlayAnswered(const nlohmann::json& data) {
    showEnd();
    switch (SignInAnswer::quickPlayOutcome(data)) {
        case SignInAnswer::QuickPlayOutcome::SuggestRegistration:
            // Only this branch records the trial account as current. The insisting branch leaves
            // the map as it was.
            UserInfo::setUserInfoMap(SignInAnswer::trialAccount(data));
            loadingView_->mandatoryTip()->showTip(1);
            break;
        case SignInAnswer::QuickPlayOutcome::InsistOnRegistration:
            loadingView_->mandatoryTip()->showTip(0);
            break;
        case SignInAnswer::QuickPlayOutcome::PlayAtOnce:
            post(kQuickNotification, data);
            break;
    }
}

void ZEuser_LoadingViewController::checkVisitorAnswered(const nlohmann::json& data) {
    showEnd();
    if (SignInAnswer::deviceHasTrialAccount(data)) {
        loadingView_->changeTip()->showTip();
    } else {
        // With no trial account on the device, the registration screen opens with model 0.
        goToRegisterView(0);
    }
}

// The table is reloaded, and removed names dropped, only when the drop-down opens.
void ZEuser_LoadingViewController::deviceListAnswered(const nlohmann::json& data) {
    loadingView_->userNameList()->userNameArray() =
        SignInAnswer::dropDownNames(data, savedLogins_->getAllLoginUserPwd());
    showEnd();
}

void ZEuser_LoadingViewController::answerFailed(int code, const std::string& tag,
                                                const std::string& userName) {
    // A locked account takes precedence over the tag. Even a device-list answer with this code
    // shows the locked message in the mandatory tip.
    if (code == kLockedAccount) {
        showEnd();
        loadingView_->mandatoryTip()->showMessage(DESUserUtils::getCodeStr(kLockedAccount));
    } else if (tag == SignInRequest::kDeviceListTag) {
        showMessage(DESUserUtils::getCodeStr(kUserListFailed));
    } else {
        // Every other failure, quick-play and visitor-check ones included, goes through showError
        // with the given name.
        showError(code, userName);
    }
}

void ZEuser_LoadingViewController::showError(int code, const std::string& userName) {
    if (code == kNoSuchAccount) {
        // Cached under the lowercased name, so the next attempt with that name is refused in
        // loadingAction without a request.
        erromes_[ns::Text::lowercased(userName)] = SignInFields::kUnknownName;
        showEnd();
        showTip(SignInFields::kUnknownName, *loadingView_->userNameField());
    } else if (code == kWrongPassword || code == kPhoneWithoutAccount) {
        showEnd();
        showTip(DESUserUtils::getCodeStr(code), *loadingView_->passwordField());
    } else {
        // Any other code becomes a timed message that replaces the busy state.
        showMessage(DESUserUtils::getCodeStr(code));
    }
}

void ZEuser_LoadingViewController::showEnd() {
    waitProgress_->hide();
}

std::optional<std::string> ZEuser_LoadingViewController::cachedNameError(
    const std::string& lowercasedName) {
    // A miss means the name has never been rejected, or the cache was emptied since.
    const auto found = erromes_.find(lowercasedName);
    if (found == erromes_.end()) return std::nullopt;
    // Signing in or registering saves a login: the name exists now.
    if (savedLogins_->getLoginUserPwd(lowercasedName)) {
        erromes_.erase(found);
        return std::nullopt;
    }
    // A cached error is reported again only while no saved login exists for the name.
    return found->second;
}

void ZEuser_LoadingViewController::showTip(const std::string& text, CustomField& field) {
    // The tip is anchored to the field's inner text field.
    loadingView_->tip()->showErrorTip(text, *field.textField());
}

void ZEuser_LoadingViewController::showMessage(const std::string& text) {
    waitProgress_->changeMode(CustomAlertView::kMessageMode);
    waitProgress_->setTitleStr(text);
    waitProgress_->show();
    // After kMessageSeconds (2 seconds) the alert closes by itself.
    waitProgress_->hideAfter(kMessageSeconds);
}

void ZEuser_LoadingViewController::post(const char* name, const nlohmann::json& object) {
    // keepAlive holds the controller through the post, because observers may push or pop screens
    // and release the last other reference.
    const auto keepAlive = self();
    // The object is stored in std::any as an nlohmann::json, so observers must cast it to that
    // type.
    ns::NotificationCenter::defaultCenter().post(name, std::any(object));
}

void ZEuser_LoadingViewController::userClickName(std::int32_t row) {
    const auto& names = loadingView_->userNameList()->userNameArray();
    // Rows outside the name array are ignored.
    if (row < 0 || static_cast<std::size_t>(row) >= names.size()) return;
    const std::string name = names[static_cast<std::size_t>(row)];
    loadingView_->userNameField()->setStr(name);
    std::string blanks;
    // Only a saved login fills the password with blanks sized from its stored pwd_length. A name
    // without a saved login leaves the password empty.
    if (const auto saved = savedLogins_->getLoginUserPwd(name)) {
        const auto length = saved->find("pwd_length");
        blanks = SignInFields::blanksForSavedLength(
            length == saved->end() ? std::nullopt : std::optional<std::string>(length->second));
    }
    loadingView_->passwordField()->setStr(blanks);
    // Closes the drop-down after a pick.
    removeTextFieldResponder();
}

void ZEuser_LoadingViewController::userClickDelete(std::int32_t row) {
    const auto& names = loadingView_->userNameList()->userNameArray();
    if (row < 0 || static_cast<std::size_t>(row) >= names.size()) return;
    // The name is recorded as deleted; setListData then filters it out of the array and reloads
    // the table.
    savedLogins_->addDeleteUser(names[static_cast<std::size_t>(row)]);
    setListData();
}

bool ZEuser_LoadingViewController::textFieldShouldChangeCharactersInRange(
    ui::TextField& textField, ui::TextRange, const std::string& replacementString) {
    // A rejected replacement returns false before the password field is touched.
    if (!SignInFields::acceptsReplacement(replacementString)) return false;
    // Any edit of the name empties the password, the blanks of a picked account too.
    if (textField.tag() == kUserNameFieldTag) loadingView_->passwordField()->setStr("");
    return true;
}

void ZEuser_LoadingViewController::textFieldDidBeginEditing(ui::TextField& textField) {
    if (textField.tag() == kUserNameFieldTag) {
        setListData();
    } else {
        hideListView();
    }
    // Any field beginning to edit clears the error tip.
    loadingView_->tip()->clearTip();
}

void ZEuser_LoadingViewController::setListData() {
    filterListData();
    const auto& list = loadingView_->userNameList();
    const std::size_t count = list->userNameArray().size();
    const auto listView = list->view();
    // With no names left, the drop-down gets an empty frame but its hidden state and the shadow
    // stay as they were.
    if (count == 0) {
        listView->setFrame(ui::Rect());
        return;
    }
    listView->setHidden(false);
    loadingView_->shadowImg()->setHidden(false);
    // Keeps the origin and width from the last layout pass and changes only the height. Two names
    // on a tablet give 2 × 75 = 150, with the 8-point shadow starting at y + 150.
    const ui::Rect place = listView->frame();
    const double height =
        static_cast<double>(std::min(count, kMostListRows)) * loadingView_->listRowHeight();
    listView->setFrame(ui::Rect(place.x(), place.y(), place.width(), height));
    loadingView_->shadowImg()->setFrame(
        ui::Rect(place.x(), place.y() + height, place.width(), kShadowHeight));
}

void ZEuser_LoadingViewController::filterListData() {
    auto& names = loadingView_->userNameList()->userNameArray();
    for (const auto& removed : savedLogins_->getDeleteUserName()) {
        const auto name = removed.find("user_name");
        // std::erase removes every copy of the name. Entries without user_name are skipped.
        if (name != removed.end()) std::erase(names, name->second);
    }
    loadingView_->userNameList()->tableView()->reloadData();
}

void ZEuser_LoadingViewController::hideListView() {
    loadingView_->userNameList()->view()->setHidden(true);
    loadingView_->shadowImg()->setHidden(true);
}

void ZEuser_LoadingViewController::removeTextFieldResponder() {
    loadingView_->userNameField()->textField()->resignFirstResponder();
    loadingView_->passwordField()->textField()->resignFirstResponder();
    // Resigning either field also closes the drop-down and its shadow.
    hideListView();
}
