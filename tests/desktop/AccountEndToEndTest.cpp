// The account flows end to end: the whole application in its desktop window, on the bundle of
// the source tree, against the sandbox's account server in the test's process (its SMS lines
// kept for the test). The player clicks and types through the X server at the places the model
// gives its views; each step waits, bounded, until the model shows its outcome, and the X
// server's own picture of the window must show it too. The pictures stay in
// build/test/account-flows/<device>/ for a person to look at.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <httplib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "app/MainViewController.h"
#include "libs/ZEuser/ServiceUserRequest.h"
#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/ZeUserSDK.h"
#include "libs/ZEuser/screens/SuggestViewController.h"
#include "libs/ZEuser/screens/ZEuser_RegisterViewController.h"
#include "libs/ZEuser/security/BinDingSuccessViewController.h"
#include "libs/ZEuser/security/ChangeTelViewController.h"
#include "libs/ZEuser/security/FindPwdViewController.h"
#include "libs/ZEuser/security/FindUserNameViewController.h"
#include "libs/ZEuser/security/ReinstallPwdViewController.h"
#include "libs/ZEuser/security/RetrieveViewController.h"
#include "libs/ZEuser/security/ZEuser_ChangePasswordViewController.h"
#include "libs/ZEuser/security/ZEuser_bandingPhoneViewController.h"
#include "platform/desktop/DesktopApplication.h"
#include "platform/desktop/DeviceProfile.h"
#include "platform/desktop/MainContext.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldLayout.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "tests/desktop/PageScript.h"
#include "tests/desktop/XTestInput.h"
#include "tests/desktop/XWindowShot.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/ServingThread.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/UiTest.h"
#include "tests/support/libraries/LibraryObjects.h"
#include "tools/sandbox/AccountSecrets.h"
#include "tools/sandbox/AccountServer.h"
#include "tools/sandbox/AccountStore.h"

namespace {

using desktop::DeviceClass;
using testing_support::XTestInput;
using testing_support::XWindowShot;

constexpr double kBoundSeconds = 30;
constexpr const char* kPhone = "13800000000";

// Colours the window shows where a flow arrives, the pictures' own: the game page's chip of a
// signed-in player, the blue of "确 定" and "登 录", the red of "注销当前用户", the tip's bubble.
constexpr std::uint32_t kSignedInChip = 0x3aa655;
constexpr std::uint32_t kBlueButton = 0x2b76b8;
constexpr std::uint32_t kLogoutRed = 0xcc4f4b;
constexpr std::uint32_t kTipBubble = 0xfff4d6;
constexpr std::uint32_t kCaret = 0x426bf2;

struct Pixel {
    int x;
    int y;
};

class AccountFlowTest : public ::testing::TestWithParam<DeviceClass> {
protected:
    AccountFlowTest() : profile_(desktop::DeviceProfile::forDevice(GetParam())) {
        store_ = AccountStore::open(accounts_.path());
        server_ = std::make_unique<AccountServer>(buildSettings(), *store_,
                                                  std::make_shared<ns::SystemClock>(),
                                                  [this](const std::string& line) {
                                                      const std::lock_guard lock(smsMutex_);
                                                      sms_.push_back(line);
                                                  });
        server_->mount(http_);
        serving_ = std::make_unique<testing_support::ServingThread>(http_);

        // The saved-login store makes its tables in the home it first sees: the test's.
        ns::Sandbox::shared().setHome(home_.path());
        AppSettings client = buildSettings();
        client.accountBaseAddress = serving_->url("/index.php?r=user/");
        testing_support::resetLibraryObjects();
        ZeUserSDK::setInstanceServices(
            {ServiceUserRequest::create(client), &HistoryManage::instance()});
    }

    ~AccountFlowTest() override {
        application_.reset();
        testing_support::resetLibraryObjects();
        testing_support::resetUiModel();
        serving_.reset();
    }

    // The version check fails (its server's port is closed), so the overlay opens at start.
    void launch() {
        AppSettings settings = buildSettings();
        settings.updateServerAddress = updateServer_.url("/interface/appid2plist.php");
        settings.accountBaseAddress = serving_->url("/index.php?r=user/");
        settings.payServerBaseAddress = updateServer_.url("");
        delegate_ = std::make_shared<AppDelegate>(settings);
        desktop::Options options;
        options.device = GetParam();
        options.home = home_.path();
        options.bundle = std::filesystem::path(DIZUVODOVA_SOURCE_DIR) / "resources";
        application_ = std::make_unique<desktop::DesktopApplication>(
            options, [delegate = delegate_] { return delegate; },
            desktop::DesktopApplication::Instance::NonUnique);
        ASSERT_TRUE(application_->start());
        ASSERT_TRUE(waitFor([&] { return signInShown(); })) << "the sign-in screen did not open";
        // The page must be there to hear of an account.
        ASSERT_TRUE(waitFor([&] {
            return evaluate(
                       "document.readyState === 'complete' && Array.isArray(window.received)") ==
                   "true";
        })) << "the page did not load";
    }

    // An account made on another device, with a phone bound when given.
    void addAccount(const std::string& name, const std::string& password,
                    const std::string& phone = "") {
        Account account;
        account.guid = AccountSecrets::newGuid();
        account.name = name;
        account.passwordHash = AccountSecrets::hashPassword(password);
        account.phone = phone;
        account.device = "elsewhere";
        ASSERT_TRUE(store_->addAccount(account));
    }

    static bool waitFor(const std::function<bool()>& condition) {
        return desktop::MainContext::runUntil(condition, kBoundSeconds);
    }
    std::string evaluate(const std::string& script) const {
        return testing_support::evaluateInPage(*delegate_->viewController()->webView(), script);
    }

    static ZeUserSDK& facade() { return *ZeUserSDK::instance(); }
    ui::View& rootView() const { return *delegate_->window()->rootViewController()->view(); }

    bool overlayOpen() const {
        const auto& overlay = facade().shardView();
        return overlay->superview().get() == &rootView() && !overlay->isHidden();
    }
    bool signInShown() const {
        return overlayOpen() && facade().accountMenuNav()->view()->isHidden() &&
               facade().loadingNav()->topViewController() == facade().loadingView();
    }
    bool menuShown() const {
        return overlayOpen() && !facade().accountMenuNav()->view()->isHidden() &&
               facade().accountMenuNav()->topViewController() == facade().accountMenuView();
    }
    template <typename Screen>
    static std::shared_ptr<Screen> topOf(const std::shared_ptr<ui::NavigationController>& stack) {
        return std::dynamic_pointer_cast<Screen>(stack->topViewController());
    }
    template <typename Screen>
    std::shared_ptr<Screen> awaitTopOf(const std::shared_ptr<ui::NavigationController>& stack) {
        std::shared_ptr<Screen> screen;
        EXPECT_TRUE(waitFor([&] { return (screen = topOf<Screen>(stack)) != nullptr; }))
            << "the screen did not open";
        return screen;
    }
    ZEuser_LoadingView& signIn() const { return *facade().loadingView()->loadingView(); }
    AccountMenu& menu() const { return *facade().accountMenuView()->acView(); }

    // Where a point of a view lies in the window, in pixels.
    Pixel pixelOf(const ui::View& view, ui::Point inView) const {
        const ui::Point shown =
            profile_.mapping().toDisplay(view.convertPointToView(inView, nullptr));
        return {static_cast<int>(shown.x * profile_.scale()),
                static_cast<int>(shown.y * profile_.scale())};
    }

    // A click in the middle of the view (or at a point of it), once GTK has what the model
    // holds (the layers' input shapes included).
    void click(const ui::View& view) { clickAt(view, view.bounds().center()); }
    void clickAt(const ui::View& view, ui::Point inView) {
        application_->stage()->sync();
        const Pixel at = pixelOf(view, inView);
        XTestInput::click(at.x, at.y);
    }
    // Clicks the field and types the text (lower-case letters and digits) into it.
    void typeInto(const CustomField& field, const std::string& text) {
        click(*field.textField());
        ASSERT_TRUE(waitFor([&] { return field.textField()->isFirstResponder(); }))
            << "the field took no keys";
        for (const char character : text) {
            XTestInput::pressKey(character >= 'a' && character <= 'z'
                                     ? XK_a + static_cast<unsigned long>(character - 'a')
                                     : XK_0 + static_cast<unsigned long>(character - '0'));
        }
        ASSERT_TRUE(waitFor([&] { return field.getStr() == text; })) << field.getStr();
    }
    // A screen's message prompt, waited for, shown (its "确 定" on screen), read and closed
    // with its "确 定".
    std::string acknowledge(const CustomRegisterAlertView& prompt, const std::string& shotName) {
        if (!waitFor([&] { return !prompt.isHidden() && prompt.isShowingMessage(); })) {
            return "(no message)";
        }
        EXPECT_TRUE(showsButton(shot(shotName), *prompt.btnAll(), kBlueButton)) << "its 确 定";
        const std::string message = prompt.titleLabel()->text();
        click(*prompt.btnAll());
        EXPECT_TRUE(waitFor([&] { return prompt.isHidden(); })) << "the message stayed";
        return message;
    }
    // A button's own colour near its left end, where no title lies.
    ::testing::AssertionResult showsButton(const XWindowShot& picture, const ui::View& button,
                                           std::uint32_t colour) const {
        const Pixel at = pixelOf(button, {10, button.bounds().height() / 2});
        return picture.shows(at.x, at.y, colour);
    }

    // The arguments of every zeLoginCall the page received, oldest first.
    nlohmann::json pageSignIns() const {
        return nlohmann::json::parse(evaluate("JSON.stringify(window.received.filter(function (r) "
                                              "{ return r.name === 'zeLoginCall'; })"
                                              ".map(function (r) { return r.args; }))"),
                                     nullptr, false);
    }
    bool pageSignInsReach(std::size_t count) const {
        return waitFor([&] {
            const auto calls = pageSignIns();
            return calls.is_array() && calls.size() >= count;
        });
    }
    // A point of a page element, in pixels of the window, halfway down and `fromLeft` points
    // in (its middle when negative), brought into view first.
    Pixel pagePixel(const std::string& selector, double fromLeft) const {
        const std::string at =
            evaluate("(function(){var e=document.querySelector('" + selector +
                     "');e.scrollIntoView({block:'nearest'});var r=e.getBoundingClientRect();"
                     "var x=" +
                     std::to_string(fromLeft) +
                     ";return (r.left+(x<0?r.width/2:x))+','+(r.top+r.height/2);})()");
        const auto comma = at.find(',');
        if (comma == std::string::npos) return {-1, -1};
        return {static_cast<int>(std::stod(at.substr(0, comma)) * profile_.scale()),
                static_cast<int>(std::stod(at.substr(comma + 1)) * profile_.scale())};
    }
    // The player clicks the page's account button.
    void clickPageAccountButton() {
        application_->stage()->sync();
        const Pixel at = pagePixel("[data-url=\"dizuvodova://logout\"]", -1);
        XTestInput::click(at.x, at.y);
    }

    void settle() {
        bool composed = false;
        application_->stage()->compose([&](auto) { composed = true; });
        ASSERT_TRUE(waitFor([&] { return composed; }));
    }
    // The X server's picture of the window, kept as account-flows/<device>/<name>.png.
    XWindowShot shot(const std::string& name) {
        settle();
        auto picture = XWindowShot::take();
        keep(picture, name);
        return picture;
    }
    void keep(const XWindowShot& picture, const std::string& name) const {
        const std::string device = GetParam() == DeviceClass::Phone ? "phone" : "tablet";
        EXPECT_TRUE(
            picture.save(std::filesystem::path("account-flows") / device / (name + ".png")));
    }
    // The page shows the player signed in, no panel over it (the page's engine draws the
    // change in its own time).
    void expectPlaying(const std::string& name) {
        EXPECT_FALSE(overlayOpen());
        settle();
        // In the chip's padding, left of its text.
        const Pixel chip = pagePixel("#chip-login", 4);
        const auto picture = XWindowShot::takeWhen(
            [&](const XWindowShot& taken) { return taken.shows(chip.x, chip.y, kSignedInChip); });
        keep(picture, name);
        EXPECT_TRUE(picture.shows(chip.x, chip.y, kSignedInChip)) << "the signed-in chip";
    }

    // Clicks the field and pastes the text with Ctrl+V, as copied in another program.
    void pasteInto(const CustomField& field, const std::string& text) {
        gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text.c_str(), -1);
        click(*field.textField());
        ASSERT_TRUE(waitFor([&] { return field.textField()->isFirstResponder(); }))
            << "the field took no keys";
        XTestInput::pressKey(XK_v, XK_Control_L);
        ASSERT_TRUE(waitFor([&] { return field.getStr() == text; })) << field.getStr();
    }
    enum class Entry { Typed, Pasted };
    void enter(const CustomField& field, const std::string& text, Entry entry) {
        entry == Entry::Typed ? typeInto(field, text) : pasteInto(field, text);
    }

    // Types (or pastes) a name and a password on the sign-in screen and presses 登录.
    void signInWith(const std::string& name, const std::string& password, Entry entry = Entry::Typed) {
        enter(*signIn().userNameField(), name, entry);
        // The saved names drop down over the password field; a touch on the screen's empty
        // space closes them.
        clickAt(signIn(), {8, signIn().bounds().height() - 8});
        ASSERT_TRUE(
            waitFor([&] { return !signIn().userNameField()->textField()->isFirstResponder(); }));
        enter(*signIn().passwordField(), password, entry);
        click(*signIn().loadingActionBtn());
    }
    // Signs the account in and opens the account menu from the page.
    void openMenuSignedInAs(const std::string& name, const std::string& password) {
        signInWith(name, password);
        ASSERT_TRUE(pageSignInsReach(1));
        clickPageAccountButton();
        ASSERT_TRUE(waitFor([&] { return menuShown(); })) << "no account menu";
    }

    // The text of the next SMS to the phone after the first `seen` lines, waited for.
    std::string awaitSms(const std::string& phone, std::size_t seen) {
        const std::string prefix = "sms to " + phone + ": ";
        std::string text;
        EXPECT_TRUE(waitFor([&] {
            const std::lock_guard lock(smsMutex_);
            for (std::size_t line = seen; line < sms_.size(); ++line) {
                if (sms_[line].starts_with(prefix)) text = sms_[line].substr(prefix.size());
            }
            return !text.empty();
        })) << "no SMS to "
            << phone;
        return text;
    }
    std::size_t smsSent() {
        const std::lock_guard lock(smsMutex_);
        return sms_.size();
    }
    // Asks for a code with the screen's get-code button, closes the message (kept as the
    // picture `shotName`) and types the code the sandbox sent.
    void getCodeAndTypeIt(const ui::Button& getCode, const CustomRegisterAlertView& prompt,
                          const CustomField& codeField, const std::string& phone,
                          const std::string& shotName) {
        const std::size_t seen = smsSent();
        click(getCode);
        const std::string text = awaitSms(phone, seen);
        ASSERT_TRUE(text.starts_with("code ")) << text;
        acknowledge(prompt, shotName);
        typeInto(codeField, text.substr(5, 6));
    }

    desktop::DeviceProfile profile_;
    std::unique_ptr<AccountStore> store_;
    std::shared_ptr<AppDelegate> delegate_;
    std::unique_ptr<desktop::DesktopApplication> application_;

private:
    testing_support::TemporaryFolder accounts_;
    testing_support::TemporaryFolder home_;
    testing_support::ClosedPort updateServer_;
    std::mutex smsMutex_;
    std::vector<std::string> sms_;
    std::unique_ptr<AccountServer> server_;
    httplib::Server http_;
    std::unique_ptr<testing_support::ServingThread> serving_;
};

TEST_P(AccountFlowTest, RegisterPlaySignOutAndSignInAgainWithTheSavedAccount) {
    launch();
    shot("register-1-sign-in");

    click(*signIn().registerBtn());
    const auto registration = awaitTopOf<ZEuser_RegisterViewController>(facade().loadingNav());
    ASSERT_TRUE(registration);
    const auto& form = *registration->registerView();
    typeInto(*form.userNameField(), "player01");
    typeInto(*form.passwordField(), "secret1");
    typeInto(*form.passwordAgainField(), "secret1");
    shot("register-2-form");
    click(*form.registerActionBtn());
    const auto suggestion = awaitTopOf<SuggestViewController>(facade().loadingNav());
    ASSERT_TRUE(suggestion);
    shot("register-3-registered");

    click(*suggestion->suggestView()->loginBtn());
    ASSERT_TRUE(pageSignInsReach(1));
    const auto account = store_->accountNamed("player01");
    ASSERT_TRUE(account);
    EXPECT_EQ(pageSignIns()[0][0], account->guid);
    EXPECT_EQ(AccountSecrets::digest(pageSignIns()[0][1].get<std::string>()),
              account->tokenKeyDigest);
    expectPlaying("register-4-playing");

    clickPageAccountButton();
    ASSERT_TRUE(waitFor([&] { return menuShown(); }));
    shot("sign-out-1-menu");
    click(*menu().unsubscribeBtn());
    ASSERT_TRUE(waitFor([&] { return signInShown(); }))
        << "the game did not reopen the sign-in screen";
    EXPECT_FALSE(UserInfo::getUserInfoText("user_name"));

    // The name field drops the saved accounts down; the pick fills the password with blanks. The
    // names come with the answer to the screen's request for the device's accounts: a tap before
    // it drops nothing down.
    const auto list = signIn().userNameList();
    ASSERT_TRUE(waitFor([&] { return !list->userNameArray().empty(); }))
        << "the device's accounts never came";
    click(*signIn().userNameField()->textField());
    ASSERT_TRUE(waitFor([&] {
        return !list->view()->isHidden() && list->tableView()->cellForRowAtIndexPath({0, 0});
    })) << "no saved accounts dropped down";
    shot("sign-out-2-saved-accounts");
    click(*list->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(waitFor([&] { return signIn().userNameField()->getStr() == "player01"; }));
    EXPECT_FALSE(signIn().passwordField()->getStr().empty());
    click(*signIn().loadingActionBtn());
    ASSERT_TRUE(pageSignInsReach(2))
        << "the saved account did not sign in: " << signIn().tip()->errorLabel()->text();
    EXPECT_EQ(pageSignIns()[1][0], account->guid);
    expectPlaying("sign-out-3-signed-in-again");
}

TEST_P(AccountFlowTest, QuickPlayStartsATrialAccount) {
    launch();
    click(*signIn().quickPlayActionBtn());
    ASSERT_TRUE(pageSignInsReach(1));
    const auto trial = store_->trialOn(UserInfo::getDeviceFileUdid());
    ASSERT_TRUE(trial);
    EXPECT_EQ(pageSignIns()[0][0], trial->guid);
    EXPECT_EQ(AccountSecrets::digest(pageSignIns()[0][1].get<std::string>()),
              trial->tokenKeyDigest);
    expectPlaying("trial-playing");
}

TEST_P(AccountFlowTest, ANameAndAPasswordPastedWithCtrlVSignIn) {
    addAccount("player09", "secret9");
    launch();
    signInWith("player09", "secret9", Entry::Pasted);
    ASSERT_TRUE(pageSignInsReach(1)) << signIn().tip()->errorLabel()->text();
    expectPlaying("pasted-sign-in");
}

TEST_P(AccountFlowTest, ALongNameShowsItsNewestCharactersAtTheCaretAndAClickPlacesTheCaret) {
    launch();
    std::string name;
    // Longer than the field on either device.
    for (int i = 0; i < 120; ++i) name += static_cast<char>('a' + i % 26);
    typeInto(*signIn().userNameField(), name);
    const auto& field = *signIn().userNameField()->textField();
    const ui::TextFieldLayout layout(field);
    EXPECT_GT(layout.scrollOffset(), 0) << "the text scrolled";
    EXPECT_EQ(layout.caretX(), field.bounds().width() - ui::TextFieldLayout::kCaretWidth);

    // The caret at the field's right end.
    settle();
    const Pixel caret = pixelOf(field, {layout.caretX() + 1, field.bounds().height() / 2});
    const auto picture = XWindowShot::takeWhen(
        [&](const XWindowShot& taken) { return taken.shows(caret.x, caret.y, kCaret); });
    keep(picture, "long-name-1-typed");
    EXPECT_TRUE(picture.shows(caret.x, caret.y, kCaret)) << "the caret";

    // Home shows the name from its start again; a click after its third letter puts a typed
    // letter there.
    XTestInput::pressKey(XK_Home);
    ASSERT_TRUE(waitFor([&] { return field.caretPosition() == 0; }));
    const double afterThree = field.shownText()->offsetOf(3);
    clickAt(field, {afterThree, field.bounds().height() / 2});
    ASSERT_TRUE(waitFor([&] { return field.caretPosition() == 3; })) << field.caretPosition();
    XTestInput::pressKey(XK_z);
    ASSERT_TRUE(waitFor([&] { return signIn().userNameField()->getStr() == name.substr(0, 3) + "z" + name.substr(3); }))
        << signIn().userNameField()->getStr();
    shot("long-name-2-letter-inserted");
}

TEST_P(AccountFlowTest, WrongPasswordShowsItsTipUnderThePasswordField) {
    addAccount("player02", "secret2");
    launch();

    signInWith("player02", "wrong22");
    const auto& tip = *signIn().tip();
    ASSERT_TRUE(waitFor([&] { return !tip.isHidden(); }));
    EXPECT_EQ(tip.errorLabel()->text(), "密码错误，请重新输入！");
    // The bubble hangs from the field, a point lower on the tablet.
    EXPECT_NEAR(tip.frame().y(), signIn().passwordField()->frame().maxY(), 1);
    EXPECT_TRUE(signInShown());
    const auto picture = shot("wrong-password");
    const Pixel bubble = pixelOf(tip, {2, tip.bounds().height() / 2});
    EXPECT_TRUE(picture.shows(bubble.x, bubble.y, kTipBubble)) << "the tip";
}

TEST_P(AccountFlowTest, ChangeThePasswordFromTheMenu) {
    addAccount("player03", "secret3");
    launch();
    openMenuSignedInAs("player03", "secret3");

    click(*menu().changePasswordBtn());
    const auto screen = awaitTopOf<ZEuser_ChangePasswordViewController>(facade().accountMenuNav());
    ASSERT_TRUE(screen);
    const auto& form = *screen->cpView();
    typeInto(*form.oldPassword(), "secret3");
    typeInto(*form.theNewPassword(), "n3wsecret");
    typeInto(*form.theNewAgainPassword(), "n3wsecret");
    shot("change-password-1-form");
    click(*form.submitActionBtn());
    EXPECT_EQ(acknowledge(*form.mandatoryTip(), "change-password-2-changed"), "密码修改成功！");
    EXPECT_TRUE(AccountSecrets::passwordMatches("n3wsecret",
                                                store_->accountNamed("player03")->passwordHash));
    ASSERT_TRUE(waitFor([&] { return menuShown(); })) << "not back at the menu";
    EXPECT_TRUE(showsButton(shot("change-password-3-menu"), *menu().unsubscribeBtn(), kLogoutRed));
}

// Binds a phone, comes back to the menu, then binds another phone in its place.
TEST_P(AccountFlowTest, BindAPhoneThenChangeIt) {
    addAccount("player04", "secret4");
    launch();
    openMenuSignedInAs("player04", "secret4");
    const ui::Rect panel = facade().backGround()->frame();

    click(*menu().bindingPhoneBtn());
    auto bind = awaitTopOf<ZEuser_bandingPhoneViewController>(facade().accountMenuNav());
    ASSERT_TRUE(bind);
    typeInto(*bind->bpView()->phoneNumberField(), kPhone);
    getCodeAndTypeIt(*bind->bpView()->sendVerificationCodeBtn(), *bind->bpView()->mandatoryTip(),
                     *bind->bpView()->testCodeField(), kPhone, "bind-phone-1-code-sent");
    shot("bind-phone-2-code-typed");
    click(*bind->bpView()->affirmBtn());
    const auto bound = awaitTopOf<BinDingSuccessViewController>(facade().accountMenuNav());
    ASSERT_TRUE(bound);
    EXPECT_EQ(store_->accountNamed("player04")->phone, kPhone);
    EXPECT_TRUE(
        showsButton(shot("bind-phone-3-bound"), *bound->bdView()->actionBtn(), kBlueButton));

    click(*bound->bdView()->actionBtn());
    ASSERT_TRUE(waitFor([&] { return menuShown(); })) << "not back at the menu";
    ASSERT_TRUE(waitFor([&] { return facade().backGround()->frame() == panel; }))
        << "the panel stayed lifted at " << facade().backGround()->frame().y();
    EXPECT_EQ(menu().bindingLabel()->text(), "修改绑定手机");
    EXPECT_TRUE(showsButton(shot("bind-phone-4-menu"), *menu().unsubscribeBtn(), kLogoutRed));

    // The bound phone is changed after the password is confirmed.
    click(*menu().bindingPhoneBtn());
    const auto confirm = awaitTopOf<ChangeTelViewController>(facade().accountMenuNav());
    ASSERT_TRUE(confirm);
    typeInto(*confirm->ctv()->pwdField(), "secret4");
    click(*confirm->ctv()->nextAction());
    bind = awaitTopOf<ZEuser_bandingPhoneViewController>(facade().accountMenuNav());
    ASSERT_TRUE(bind);
    const std::string otherPhone = "13900000001";
    typeInto(*bind->bpView()->phoneNumberField(), otherPhone);
    getCodeAndTypeIt(*bind->bpView()->sendVerificationCodeBtn(), *bind->bpView()->mandatoryTip(),
                     *bind->bpView()->testCodeField(), otherPhone, "change-phone-1-code-sent");
    click(*bind->bpView()->affirmBtn());
    ASSERT_TRUE(awaitTopOf<BinDingSuccessViewController>(facade().accountMenuNav()));
    EXPECT_EQ(store_->accountNamed("player04")->phone, otherPhone);
    shot("change-phone-2-bound");
    click(*bind->bdsVc()->bdView()->actionBtn());
    ASSERT_TRUE(waitFor([&] { return menuShown() && facade().backGround()->frame() == panel; }))
        << "not back at the menu, in place";
    EXPECT_TRUE(showsButton(shot("change-phone-3-menu"), *menu().unsubscribeBtn(), kLogoutRed));
}

// A player who forgot both gets the name by SMS, then sets a new password and signs in with it;
// each recovery ends back at the sign-in screen.
TEST_P(AccountFlowTest, RecoverTheUserNameAndThePasswordThenSignIn) {
    addAccount("player05", "secret5", kPhone);
    launch();

    click(*signIn().forgetPasswordBtn());
    auto hub = awaitTopOf<RetrieveViewController>(facade().loadingNav());
    ASSERT_TRUE(hub);
    shot("recover-1-hub");
    click(*hub->retrieveView()->retrieveUserName());
    ASSERT_TRUE(awaitTopOf<FindUserNameViewController>(facade().loadingNav()));
    const auto& findName = *hub->findNameVc()->findNameView();
    typeInto(*findName.phoneNumberField(), kPhone);
    const std::size_t seen = smsSent();
    click(*findName.nextBtn());
    EXPECT_EQ(awaitSms(kPhone, seen), "user name player05");
    EXPECT_EQ(acknowledge(*findName.mandatoryTip(), "recover-2-user-name-sent"),
              FindUserNameViewController::sentMessage(kPhone));
    ASSERT_TRUE(waitFor([&] { return signInShown(); })) << "not back at the sign-in screen";

    click(*signIn().forgetPasswordBtn());
    hub = awaitTopOf<RetrieveViewController>(facade().loadingNav());
    ASSERT_TRUE(hub);
    click(*hub->retrieveView()->retrievePassword());
    ASSERT_TRUE(awaitTopOf<FindPwdViewController>(facade().loadingNav()));
    const auto& findPwd = *hub->findPwdVc()->findPwdView();
    typeInto(*findPwd.phoneNumberField(), kPhone);
    getCodeAndTypeIt(*findPwd.sendVerificationCodeBtn(), *findPwd.mandatoryTip(),
                     *findPwd.testCodeField(), kPhone, "recover-3-code-sent");
    click(*findPwd.nextBtn());
    const auto reset = awaitTopOf<ReinstallPwdViewController>(facade().loadingNav());
    ASSERT_TRUE(reset);
    const auto& resetForm = *reset->rpView();
    typeInto(*resetForm.passwordField(), "n3wsecret");
    typeInto(*resetForm.passwordAgainField(), "n3wsecret");
    shot("recover-4-new-password");
    click(*resetForm.submitActionBtn());
    EXPECT_EQ(acknowledge(*resetForm.mandatoryTip(), "recover-5-password-set"), "密码修改成功！");
    ASSERT_TRUE(waitFor([&] { return signInShown(); })) << "not back at the sign-in screen";

    signInWith("player05", "n3wsecret");
    ASSERT_TRUE(pageSignInsReach(1)) << signIn().tip()->errorLabel()->text();
    expectPlaying("recover-6-playing");
}

INSTANTIATE_TEST_SUITE_P(Devices, AccountFlowTest,
                         ::testing::Values(DeviceClass::Phone, DeviceClass::Tablet),
                         [](const auto& device) {
                             return device.param == DeviceClass::Phone ? "Phone" : "Tablet";
                         });

}  // namespace
