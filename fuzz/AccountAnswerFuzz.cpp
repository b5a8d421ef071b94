// Account server answers: any bytes as the answer to one request of the sign-in, registration,
// account menu and security screens (the first byte picks the request). Whatever the answer, a
// screen that showed its busy overlay for the request must not be left spinning, and an answer
// the request does not accept must leave the current account and the saved logins as they
// were; a successful sign-in or registration must have saved the login of the name it sent,
// and an accepted logout must have emptied the current account.
//
// An answer comes after its request, so each screen has sent its requests once (through a
// transport whose requests cannot start and fail at once) before it hears fuzzed answers.
// Building the screens costs far more than one answer, so they live across inputs and are
// built afresh, with an empty sandbox, every thousand inputs or so.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/ScratchFolder.h"
#include "libs/ZEuser/AccountReply.h"
#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/screens/AccountMenuViewController.h"
#include "libs/ZEuser/screens/ZEuser_LoadingViewController.h"
#include "libs/ZEuser/screens/ZEuser_RegisterViewController.h"
#include "libs/ZEuser/security/ChangeTelViewController.h"
#include "libs/ZEuser/security/FindPwdViewController.h"
#include "libs/ZEuser/security/FindUserNameViewController.h"
#include "libs/ZEuser/security/ReinstallPwdViewController.h"
#include "libs/ZEuser/security/ZEuser_ChangePasswordViewController.h"
#include "libs/ZEuser/security/ZEuser_bandingPhoneViewController.h"
#include "libs/ZEuser/xDatabase/HistoryManage.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"

namespace {

constexpr int kInputsPerBuild = 1024;
// Past every message, animation and code countdown the screens start.
constexpr double kQuietSeconds = 200;
const char* const kSignInName = "alice";
const char* const kRegisteredName = "bob";

// Every screen that reads account answers, on a fresh sandbox with its own saved logins, each
// having sent its requests.
struct Screens {
    Screens() : store(freshStore()) {
        signIn = ZEuser_LoadingViewController::create(
            {.transport = transport, .savedLogins = store.get()});
        registration = ZEuser_RegisterViewController::create(transport, *store);
        menu = AccountMenuViewController::create(transport);
        for (const auto& screen : std::initializer_list<std::shared_ptr<SecurityViewController>>{
                 changeTel, findPwd, findUserName, reinstallPwd, changePassword, bindPhone}) {
            screen->setRequestSender(transport);
        }
        sendEveryRequest();
    }

    static std::unique_ptr<HistoryManage> freshStore() {
        ns::Sandbox::shared().setHome(fuzzing::ScratchFolder::fresh());
        return std::make_unique<HistoryManage>();
    }

    static std::shared_ptr<ServiceUserRequest> unsentRequests() {
        AppSettings settings;
        settings.accountBaseAddress = "unsent:";
        return ServiceUserRequest::create(settings);
    }

    // The requests whose answers read what was sent, with values their checks let through.
    void sendEveryRequest() {
        const char* phone = "13812345678";
        changeTel->ctv()->pwdField()->setStr("secret");
        changeTel->clickNext();
        findPwd->findPwdView()->phoneNumberField()->setStr(phone);
        findPwd->findPwdView()->testCodeField()->setStr("482913");
        findPwd->getCodeAction();
        findPwd->nextAction();
        findUserName->findNameView()->phoneNumberField()->setStr(phone);
        findUserName->click();
        reinstallPwd->setVerifiedPhone(phone);
        reinstallPwd->rpView()->passwordField()->setStr("abcdef");
        reinstallPwd->rpView()->passwordAgainField()->setStr("abcdef");
        reinstallPwd->clickAction();
        changePassword->cpView()->oldPassword()->setStr("secret");
        changePassword->cpView()->theNewPassword()->setStr("secret2");
        changePassword->cpView()->theNewAgainPassword()->setStr("secret2");
        changePassword->submit();
        bindPhone->bpView()->phoneNumberField()->setStr(phone);
        bindPhone->bpView()->testCodeField()->setStr("482913");
        bindPhone->sendCode();
        bindPhone->bindingPhone();
        menu->userLogOut();
    }

    std::unique_ptr<HistoryManage> store;
    std::shared_ptr<ServiceUserRequest> transport = unsentRequests();
    std::shared_ptr<ZEuser_LoadingViewController> signIn;
    std::shared_ptr<ZEuser_RegisterViewController> registration;
    std::shared_ptr<AccountMenuViewController> menu;
    std::shared_ptr<ChangeTelViewController> changeTel =
        SecurityViewController::make<ChangeTelViewController>();
    std::shared_ptr<FindPwdViewController> findPwd =
        SecurityViewController::make<FindPwdViewController>();
    std::shared_ptr<FindUserNameViewController> findUserName =
        SecurityViewController::make<FindUserNameViewController>();
    std::shared_ptr<ReinstallPwdViewController> reinstallPwd =
        SecurityViewController::make<ReinstallPwdViewController>();
    std::shared_ptr<ZEuser_ChangePasswordViewController> changePassword =
        SecurityViewController::make<ZEuser_ChangePasswordViewController>();
    std::shared_ptr<ZEuser_bandingPhoneViewController> bindPhone =
        SecurityViewController::make<ZEuser_bandingPhoneViewController>();
};

using Reply = std::optional<std::string>;

// What an accepted answer saves: nothing of its own, the login of the name it sent, or an
// empty current account.
enum class Saves { Nothing, SignedInName, RegisteredName, LoggedOut };

struct Request {
    void (*answer)(Screens& screens, const Reply& reply);
    // The overlay the request shows busy while it runs; none for requests that show none.
    CustomAlertView* (*overlay)(Screens& screens);
    Saves saves;
    // A code the request accepts besides success.
    int acceptedToo = AccountReply::kSuccess;
};

CustomAlertView* noOverlay(Screens&) { return nullptr; }

const Request kRequests[] = {
    {[](Screens& s, const Reply& r) { s.signIn->signInAnswered({"Alice", 6}, r); },
     [](Screens& s) { return s.signIn->waitProgress().get(); }, Saves::SignedInName},
    {[](Screens& s, const Reply& r) { s.signIn->resultSuccess(r, SignInRequest::kQuickPlayTag); },
     [](Screens& s) { return s.signIn->waitProgress().get(); }, Saves::Nothing},
    {[](Screens& s, const Reply& r) {
         s.signIn->resultSuccess(r, SignInRequest::kCheckVisitorTag);
     },
     [](Screens& s) { return s.signIn->waitProgress().get(); }, Saves::Nothing},
    {[](Screens& s, const Reply& r) { s.signIn->resultSuccess(r, SignInRequest::kDeviceListTag); },
     [](Screens& s) { return s.signIn->waitProgress().get(); }, Saves::Nothing},
    {[](Screens& s, const Reply& r) { s.registration->nameCheckAnswered("Bob", r); }, noOverlay,
     Saves::Nothing},
    {[](Screens& s, const Reply& r) { s.registration->registrationAnswered({"Bob", 6}, r); },
     [](Screens& s) { return s.registration->waitProgress().get(); }, Saves::RegisteredName},
    {[](Screens& s, const Reply& r) { s.changeTel->resultSuccess(r, ChangeTelViewController::kTag); },
     [](Screens& s) { return s.changeTel->waitProgress().get(); }, Saves::Nothing},
    {[](Screens& s, const Reply& r) {
         s.findPwd->resultSuccess(r, FindPwdViewController::kCodeTag);
     },
     [](Screens& s) { return s.findPwd->waitProgress().get(); }, Saves::Nothing},
    {[](Screens& s, const Reply& r) {
         s.findPwd->resultSuccess(r, FindPwdViewController::kCheckTag);
     },
     [](Screens& s) { return s.findPwd->waitProgress().get(); }, Saves::Nothing},
    {[](Screens& s, const Reply& r) {
         s.findUserName->resultSuccess(r, FindUserNameViewController::kTag);
     },
     [](Screens& s) { return s.findUserName->waitProgress().get(); }, Saves::Nothing},
    {[](Screens& s, const Reply& r) {
         s.reinstallPwd->resultSuccess(r, ReinstallPwdViewController::kTag);
     },
     [](Screens& s) { return s.reinstallPwd->waitProgress().get(); }, Saves::Nothing},
    {[](Screens& s, const Reply& r) {
         s.changePassword->resultSuccess(r, ZEuser_ChangePasswordViewController::kTag);
     },
     noOverlay, Saves::Nothing},
    {[](Screens& s, const Reply& r) {
         s.bindPhone->resultSuccess(r, ZEuser_bandingPhoneViewController::kCodeTag);
     },
     [](Screens& s) { return s.bindPhone->waitProgress().get(); }, Saves::Nothing},
    {[](Screens& s, const Reply& r) {
         s.bindPhone->resultSuccess(r, ZEuser_bandingPhoneViewController::kBindTag);
     },
     noOverlay, Saves::Nothing},
    {[](Screens& s, const Reply& r) { s.menu->resultSuccess(r, AccountMenuViewController::kTag); },
     noOverlay, Saves::LoggedOut, AccountReply::kSignInExpired},
};

// The signed-in account the security screens act for.
const nlohmann::json& signedInAccount() {
    static const nlohmann::json account = {{"user_name", kSignInName},
                                           {"uesr_token", "tok1"},
                                           {"uesr_guid", "g-1"},
                                           {"uesr_tel_stat", "0"}};
    return account;
}

bool isSpinning(const CustomAlertView* overlay) {
    return overlay && overlay->alpha() > 0.5 && overlay->mode() == CustomAlertView::kBusyMode;
}

bool savedAsAccepted(HistoryManage& store, Saves saves) {
    switch (saves) {
        case Saves::Nothing:
            return true;
        case Saves::SignedInName:
            return store.getLoginUserPwd(kSignInName).has_value();
        case Saves::RegisteredName:
            return store.getLoginUserPwd(kRegisteredName).has_value();
        case Saves::LoggedOut:
            return UserInfo::getUserInfoMap()->empty();
    }
    return false;
}

bool savesLogins(Saves saves) {
    return saves == Saves::SignedInName || saves == Saves::RegisteredName;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ns::LogCapture quiet;
    static const auto clock = [] {
        auto manual = std::make_shared<ns::ManualClock>();
        ns::RunLoop::main().setClock(manual);
        ns::Bundle::main().setRoot(std::filesystem::path(DIZUVODOVA_SOURCE_DIR) / "resources");
        return manual;
    }();
    static std::unique_ptr<Screens> screens;
    static int inputsOnThisBuild = 0;
    if (size == 0) return 0;
    if (!screens || ++inputsOnThisBuild == kInputsPerBuild) {
        screens.reset();
        UserInfo::setUserInfoMap(signedInAccount());
        screens = std::make_unique<Screens>();
        // The requests' failures arrive.
        clock->advance(kQuietSeconds);
        inputsOnThisBuild = 0;
    }
    quiet.clear();

    const Request& request = kRequests[data[0] % std::size(kRequests)];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    // The transport hands on only well-formed UTF-8.
    const Reply reply = ns::Text::isWellFormedUtf8(bytes) ? Reply(bytes) : std::nullopt;

    UserInfo::setUserInfoMap(signedInAccount());
    CustomAlertView* overlay = request.overlay(*screens);
    if (overlay) {
        overlay->changeMode(CustomAlertView::kBusyMode);
        overlay->show();
    }
    const bool logins = savesLogins(request.saves);
    const auto savedBefore =
        logins ? screens->store->getAllLoginUserPwd() : std::vector<HistoryManage::Row>();

    request.answer(*screens, reply);

    if (isSpinning(overlay)) __builtin_trap();
    const int code = AccountReply::read(reply).code;
    if (code != AccountReply::kSuccess && code != request.acceptedToo) {
        const auto account = UserInfo::getUserInfoMap();
        if (!account || *account != signedInAccount()) __builtin_trap();
        if (logins && screens->store->getAllLoginUserPwd() != savedBefore) __builtin_trap();
    } else if (!savedAsAccepted(*screens->store, request.saves)) {
        __builtin_trap();
    }
    clock->advance(kQuietSeconds);
    return 0;
}
