/*
 * Drives the registration screen. It checks each field locally when editing ends, asks the server
 * whether the name exists, and sends the registration. On success it stores the account in
 * UserInfo, saves the login, pushes the success screen and writes the install marker. Every
 * request goes through `send`, which wraps the callbacks in a RequestRelay kept in `inFlight_`
 * until an answer or error arrives. The relay holds the controller weakly, so late answers are
 * dropped. Names the server reported as taken are cached lower-cased in `erromes_` and refused
 * with no request. Build it with `create`, because `wire` needs `shared_from_this`.
 */
#include "libs/ZEuser/screens/ZEuser_RegisterViewController.h"

#include <utility>

#include "libs/ZEuser/DESUserUtils.h"
#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/screens/InstallMarker.h"
#include "libs/ZEuser/OrderedEntries.h"
#include "libs/ZEuser/screens/RegisterChecks.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"
#include "platform/ui/NavigationController.h"

namespace {

constexpr const char* kNameCheckRoute = "getusernameexist";
constexpr const char* kNameCheckTag = "check";
constexpr const char* kRegisterRoute = "register";
constexpr const char* kRegisterTag = "register";
constexpr const char* kRegisteringText = "注册中...";
// Only this code is cached per name; `kBadNameCode` also shrinks the tip font on phones.
constexpr int kNameTakenCode = 2;
constexpr int kBadNameCode = 8;
constexpr int kNetworkFailureCode = -1;
constexpr double kPhoneTipFontAfterBadName = 10;
constexpr double kMessageSeconds = 2.0;

// The token as a text for the saved login; nothing when the answer has none.
std::optional<std::string> tokenText(const nlohmann::json& data) {
    const auto token = OrderedEntries::member(data, "token");
    if (!token || token->is_null()) return std::nullopt;
    return ns::Value::description(*token);
}

}  // namespace

std::shared_ptr<ZEuser_RegisterViewController> ZEuser_RegisterViewController::create(
    std::shared_ptr<ServiceUserRequest> transport, HistoryManage& savedLogins) {
    std::shared_ptr<ZEuser_RegisterViewController> controller(
        new ZEuser_RegisterViewController(std::move(transport), savedLogins));
    // Runs after construction because `wire` calls `shared_from_this`, which only works once a
    // shared_ptr owns the object.
    controller->wire();
    return controller;
}

ZEuser_RegisterViewController::ZEuser_RegisterViewController(
    std::shared_ptr<ServiceUserRequest> transport, HistoryManage& savedLogins)
    : transport_(std::move(transport)),
      savedLogins_(&savedLogins),
      registerView_(std::make_shared<ZEuser_RegisterView>()) {}

ZEuser_RegisterViewController::~ZEuser_RegisterViewController() {
    registerView_->registerActionBtn()->removeTarget(this, ui::ControlEvent::TouchUpInside);
}

void ZEuser_RegisterViewController::wire() {
    registerView_->registerActionBtn()->addTarget(
        this, [this](ui::Control&) { registerAction(); }, ui::ControlEvent::TouchUpInside);
    // The tags are how `textFieldDidEndEditing` tells the three fields apart.
    const std::pair<const std::shared_ptr<CustomField>*, int> fields[] = {
        {&registerView_->userNameField(), kNameTag},
        {&registerView_->passwordField(), kPasswordTag},
        {&registerView_->passwordAgainField(), kPasswordAgainTag},
    };
    // Each field gets a weak delegate, so the fields do not keep the controller alive.
    const auto self = std::static_pointer_cast<ZEuser_RegisterViewController>(shared_from_this());
    for (const auto& [field, tag] : fields) {
        (*field)->textField()->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(self));
        (*field)->textField()->setTag(tag);
    }
    setView(registerView_);
    successView_ = SuggestViewController::create();
    waitProgress_ = std::make_shared<CustomAlertView>();
    // The overlay is added after the view's own subviews, so it covers even the tip.
    registerView_->addSubview(waitProgress_);
}

std::map<std::string, std::string> ZEuser_RegisterViewController::nameCheckParameters(
    const std::string& userName) {
    return OrderedEntries::texts({
        {"idfa", UserInfo::getDeviceIDFA()},
        {"mac", UserInfo::macaddress()},
        {"user_name", userName},
        {"ver", UserInfo::systemVersionInitial()},
    });
}

std::map<std::string, std::string> ZEuser_RegisterViewController::registerParameters(
    std::int32_t model, const std::string& userName, const std::string& password) {
    return OrderedEntries::texts({
        {"is_upgrade", model == kUpgradeModel ? "1" : "0"},
        {"user_name", userName},
        {"user_password", DESUserUtils::encodeToPercentEscapeStringUser(password)},
        {"udid", UserInfo::getDeviceFileUdid()},
        {"idfa", UserInfo::getDeviceIDFA()},
        {"mac", UserInfo::macaddress()},
        {"current_app_id", ns::Bundle::main().bundleIdentifier()},
        {"channel_name", DESUserUtils::getChannelUser()},
        {"ver", UserInfo::systemVersionInitial()},
    });
}

nlohmann::json ZEuser_RegisterViewController::registeredAccount(const std::string& userName,
                                                                const nlohmann::json& data) {
    const nlohmann::json name = userName;
    return OrderedEntries::values({
        {"user_name", name},
        {"uesr_token", OrderedEntries::member(data, "token")},
        {"uesr_guid", OrderedEntries::member(data, "guid")},
        {"service_token_key", OrderedEntries::member(data, "token_key")},
    });
}

void ZEuser_RegisterViewController::clearDate() {
    for (const auto& field : {registerView_->userNameField(), registerView_->passwordField(),
                              registerView_->passwordAgainField()}) {
        field->setStr("");
    }
    registerView_->tip()->setHidden(true);
    removeTextFieldResponder();
}

void ZEuser_RegisterViewController::removeTextFieldResponder() {
    registerView_->resignFields();
}

// No problem means the field passes; otherwise the problem text is shown in the tip next to that
// field and the check fails.
bool ZEuser_RegisterViewController::passes(const std::optional<std::string>& problem,
                                           const CustomField& field) {
    if (!problem) return true;
    registerView_->tip()->showErrorTip(*problem, *field.textField());
    return false;
}

bool ZEuser_RegisterViewController::checkName() {
    const auto& field = *registerView_->userNameField();
    return passes(RegisterChecks::nameProblem(field.getStr()), field);
}

bool ZEuser_RegisterViewController::checkPwd() {
    const auto& field = *registerView_->passwordField();
    return passes(RegisterChecks::passwordProblem(field.getStr()), field);
}

bool ZEuser_RegisterViewController::checkAgPwd() {
    const auto& field = *registerView_->passwordAgainField();
    // The repeat is compared against the password field's current text, not the text it had at an
    // earlier check.
    return passes(
        RegisterChecks::againProblem(registerView_->passwordField()->getStr(), field.getStr()),
        field);
}

void ZEuser_RegisterViewController::showNameTip(const std::string& text) {
    registerView_->tip()->showErrorTip(text, *registerView_->userNameField()->textField());
}

// The font change is applied only to the phone device class.
void ZEuser_RegisterViewController::useSmallTipFontOnPhone() {
    if (AccountLook::deviceClass() == AccountLook::DeviceClass::Phone) {
        registerView_->tip()->setFount(kPhoneTipFontAfterBadName);
    }
}

// The name is captured when the request is sent, so the answer is applied and cached under that
// name even if the field has changed since.
void ZEuser_RegisterViewController::checkNameToService(const std::string& userName) {
    send(kNameCheckRoute, nameCheckParameters(userName), kNameCheckTag,
         [userName](ZEuser_RegisterViewController& self, const std::optional<std::string>& reply) {
             self.nameCheckAnswered(userName, reply);
         });
}

void ZEuser_RegisterViewController::registerAction() {
    const std::string userName = registerView_->userNameField()->getStr();
    // The cache is checked before anything else and ignores case: once "Alice" is cached as taken,
    // "alice" is refused at once.
    if (const auto taken = erromes_.find(ns::Text::lowercased(userName)); taken != erromes_.end()) {
        showNameTip(taken->second);
        return;
    }
    // While a message shows the button does nothing; beginning to edit a field hides it.
    if (!registerView_->tip()->isHidden()) return;
    const std::string password = registerView_->passwordField()->getStr();
    // The checks stop at the first failure, so only one tip shows, in the order name, password,
    // repeat.
    if (!checkName() || !checkPwd() || !checkAgPwd()) return;

    // The length is counted in UTF-16 units, so "abcde" gives 5, which `registered` saves as the
    // text "5".
    const SentRegistration sent{userName, static_cast<int>(ns::Text::utf16Length(password))};
    send(kRegisterRoute, registerParameters(model_, userName, password), kRegisterTag,
         [sent](ZEuser_RegisterViewController& self, const std::optional<std::string>& reply) {
             self.registrationAnswered(sent, reply);
         });
    // A field still being edited runs its own check now; the name field's sends a name check.
    removeTextFieldResponder();
    // The busy overlay stays until an answer's `showEnd` hides it or `showError` replaces it with
    // a message.
    waitProgress_->changeMode(CustomAlertView::kBusyMode);
    waitProgress_->setTitleStr(kRegisteringText);
    waitProgress_->show();
}

void ZEuser_RegisterViewController::nameCheckAnswered(const std::string& sentName,
                                                      const std::optional<std::string>& reply) {
    const auto answer = AccountReply::read(reply);
    // Success only hides the overlay; any other code shows its text under the name field.
    if (answer.code == AccountReply::kSuccess) {
        showEnd();
        return;
    }
    if (answer.code == kBadNameCode) useSmallTipFontOnPhone();
    const std::string text = DESUserUtils::getCodeStr(answer.code);
    showNameTip(text);
    if (answer.code == kNameTakenCode) erromes_[ns::Text::lowercased(sentName)] = text;
}

void ZEuser_RegisterViewController::registrationAnswered(const SentRegistration& sent,
                                                         const std::optional<std::string>& reply) {
    // Success goes to `registered`; a bad name hides the overlay and shows its text under the name
    // field; any other code shows a timed message in the overlay.
    const auto answer = AccountReply::read(reply);
    if (answer.code == AccountReply::kSuccess) {
        registered(sent, answer.data);
    } else if (answer.code == kBadNameCode) {
        showEnd();
        useSmallTipFontOnPhone();
        showNameTip(DESUserUtils::getCodeStr(kBadNameCode));
    } else {
        showError(answer.code);
    }
}

void ZEuser_RegisterViewController::registered(const SentRegistration& sent,
                                               const nlohmann::json& data) {
    // The account is stored first, then the login is saved under the lower-cased name with the
    // password length and the token text.
    UserInfo::setUserInfoMap(registeredAccount(sent.userName, data));
    savedLogins_->addLoginUser(ns::Text::lowercased(sent.userName),
                               std::to_string(sent.passwordLength), tokenText(data));
    // The success screen is pushed only when this screen sits in a navigation controller; the
    // steps after this run either way.
    if (auto navigation = navigationController()) {
        navigation->pushViewController(successView_, ui::Animated::Yes);
    }
    InstallMarker::write();
    // Only the field texts are cleared here, unlike `clearDate`, which also hides the tip and
    // takes away the keyboard.
    for (const auto& field : {registerView_->userNameField(), registerView_->passwordField(),
                              registerView_->passwordAgainField()}) {
        field->setStr("");
    }
    showEnd();
}

// Every transport error, whatever its content, is shown as the text for code −1.
void ZEuser_RegisterViewController::resultFaile() {
    showError(kNetworkFailureCode);
}

// Switches the overlay to message mode and hides it after 2 seconds.
void ZEuser_RegisterViewController::showError(int code) {
    waitProgress_->changeMode(CustomAlertView::kMessageMode);
    waitProgress_->setTitleStr(DESUserUtils::getCodeStr(code));
    waitProgress_->show();
    waitProgress_->hideAfter(kMessageSeconds);
}

void ZEuser_RegisterViewController::showEnd() {
    waitProgress_->hide();
}

void ZEuser_RegisterViewController::textFieldDidBeginEditing(ui::TextField&) {
    // Hiding the tip is what lets the register button work again.
    registerView_->tip()->setHidden(true);
}

void ZEuser_RegisterViewController::textFieldDidEndEditing(ui::TextField& field) {
    // The server name check runs only when the local name check passes; unknown tags are ignored.
    switch (field.tag()) {
        case kNameTag:
            if (checkName()) checkNameToService(registerView_->userNameField()->getStr());
            break;
        case kPasswordTag:
            checkPwd();
            break;
        case kPasswordAgainTag:
            checkAgPwd();
            break;
        default:
            break;
    }
}

bool ZEuser_RegisterViewController::textFieldShouldChangeCharactersInRange(
    ui::TextField&, ui::TextRange, const std::string& replacementString) {
    // Returning false keeps the field's old text when RegisterChecks refuses the replacement.
    return !RegisterChecks::refusesReplacement(replacementString);
}

void ZEuser_RegisterViewController::send(
    const std::string& route, const std::map<std::string, std::string>& parameters,
    const std::string& tag,
    std::function<void(ZEuser_RegisterViewController&, const std::optional<std::string>&)>
        answered) {
    const std::weak_ptr<ZEuser_RegisterViewController> weakSelf =
        std::static_pointer_cast<ZEuser_RegisterViewController>(shared_from_this());
    // The first callback handles a reply and the second a transport error; both forget the relay
    // before acting, so a handler that sends a new request never meets the finished relay in
    // `inFlight_`.
    auto relay = std::make_shared<RequestRelay>(
        [weakSelf, answered = std::move(answered)](RequestRelay& relay,
                                                   const std::optional<std::string>& reply) {
            // If the controller is already gone, the answer is dropped without effect.
            if (auto self = weakSelf.lock()) {
                self->forget(relay);
                answered(*self, reply);
            }
        },
        [weakSelf](RequestRelay& relay, const net::Error&) {
            if (auto self = weakSelf.lock()) {
                self->forget(relay);
                self->resultFaile();
            }
        });
    // The relay is stored before the request is made, so the controller owns it whenever the
    // answer arrives.
    inFlight_.push_back(relay);
    transport_->requestRoute(route, parameters, tag, relay);
}

void ZEuser_RegisterViewController::forget(const RequestRelay& relay) {
    // Relays are matched by address; every entry holding this relay is removed.
    std::erase_if(inFlight_, [&relay](const auto& held) { return held.get() == &relay; });
}
