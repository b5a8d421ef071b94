#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AppDelegate.h"
#include "app/MainViewController.h"
#include "libs/ZEuser/ServiceUserRequest.h"
#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/ZeUserSDK.h"
#include "libs/ZEuser/screens/SuggestViewController.h"
#include "libs/ZEuser/screens/ZEuser_RegisterViewController.h"
#include "platform/desktop/DesktopApplication.h"
#include "platform/desktop/MainContext.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "tests/desktop/PageScript.h"
#include "tests/desktop/XTestInput.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/ServingThread.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/UiTest.h"
#include "tests/support/libraries/LibraryObjects.h"
#include "tools/sandbox/AccountSecrets.h"
#include "tools/sandbox/AccountServer.h"
#include "tools/sandbox/AccountStore.h"

namespace {

constexpr int kScale = 2;  // a phone's points, as the application draws them by default
constexpr double kBoundSeconds = 30;

// The whole application in the desktop window, on the bundle of the source tree, against the
// sandbox's account server on a free port (the version check fails, so the account overlay
// opens at start). The player clicks and types through the X server; each step ends when the
// model shows its outcome.
class AccountEndToEndTest : public ::testing::Test {
protected:
    AccountEndToEndTest() {
        store_ = AccountStore::open(accounts_.path());
        server_ = std::make_unique<AccountServer>(buildSettings(), *store_, std::make_shared<ns::SystemClock>(),
                                                  [](const std::string&) {});
        server_->mount(http_);
        serving_ = std::make_unique<testing_support::ServingThread>(http_);

        AppSettings client = buildSettings();
        client.accountBaseAddress = serving_->url("/index.php?r=user/");
        testing_support::resetLibraryObjects();
        ZeUserSDK::setInstanceServices({ServiceUserRequest::create(client), &HistoryManage::instance()});
    }

    ~AccountEndToEndTest() override {
        application_.reset();
        testing_support::resetLibraryObjects();
        testing_support::resetUiModel();
        serving_.reset();
    }

    void launch() {
        AppSettings settings = buildSettings();
        settings.updateServerAddress = updateServer_.url("/interface/appid2plist.php");
        settings.accountBaseAddress = serving_->url("/index.php?r=user/");
        settings.payServerBaseAddress = updateServer_.url("");
        delegate_ = std::make_shared<AppDelegate>(settings);
        desktop::Options options;
        options.home = home_.path();
        options.bundle = std::filesystem::path(DIZUVODOVA_SOURCE_DIR) / "resources";
        application_ = std::make_unique<desktop::DesktopApplication>(
            options, [delegate = delegate_] { return delegate; }, desktop::DesktopApplication::Instance::NonUnique);
        ASSERT_TRUE(application_->start());
        ASSERT_TRUE(waitFor([&] { return signInShown(); })) << "the sign-in screen did not open";
        // The page must be there to hear of an account.
        ASSERT_TRUE(pageLoaded()) << "the page did not load";
    }

    bool pageLoaded() const {
        const auto loaded = [&] {
            return testing_support::evaluateInPage(*delegate_->viewController()->webView(),
                                                   "document.readyState === 'complete' && Array.isArray(window.received)") ==
                   "true";
        };
        // Each look runs the main context until the page answers.
        for (int look = 0; look < 300; ++look) {
            if (loaded()) return true;
            desktop::MainContext::runUntil([] { return false; }, 0.1);
        }
        return false;
    }

    static bool waitFor(const std::function<bool()>& condition) {
        return desktop::MainContext::runUntil(condition, kBoundSeconds);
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
    bool menuShown() const { return overlayOpen() && !facade().accountMenuNav()->view()->isHidden(); }
    template <typename Screen>
    std::shared_ptr<Screen> signInStackTop() const {
        return std::dynamic_pointer_cast<Screen>(facade().loadingNav()->topViewController());
    }
    ZEuser_LoadingView& signIn() const { return *facade().loadingView()->loadingView(); }

    // A click in the middle of the view, as the player holds the device, once the window shows
    // what the model holds (the layers' input shapes included).
    void click(const ui::View& view) { clickAt(view, view.bounds().center()); }
    void clickAt(const ui::View& view, ui::Point inView) {
        settle();
        const ui::Point point = view.convertPointToView(inView, &rootView());
        testing_support::XTestInput::click(static_cast<int>(point.x * kScale), static_cast<int>(point.y * kScale));
    }
    // Clicks the field and types the text (lower-case letters and digits) into it.
    void typeInto(const CustomField& field, const std::string& text) {
        click(*field.textField());
        ASSERT_TRUE(waitFor([&] { return field.textField()->isFirstResponder(); }));
        for (const char character : text) {
            testing_support::XTestInput::pressKey(character >= 'a' && character <= 'z'
                                                      ? XK_a + static_cast<unsigned long>(character - 'a')
                                                      : XK_0 + static_cast<unsigned long>(character - '0'));
        }
        ASSERT_TRUE(waitFor([&] { return field.getStr() == text; })) << field.getStr();
    }

    // The arguments of every zeLoginCall the page received, oldest first.
    nlohmann::json pageSignIns() const {
        const auto text = testing_support::evaluateInPage(
            *delegate_->viewController()->webView(),
            "JSON.stringify(window.received.filter(function (r) { return r.name === 'zeLoginCall'; })"
            ".map(function (r) { return r.args; }))");
        return nlohmann::json::parse(text, nullptr, false);
    }
    bool pageSignInsReach(std::size_t count) const {
        return waitFor([&] {
            const auto calls = pageSignIns();
            return calls.is_array() && calls.size() >= count;
        });
    }
    // The page asks for the account overlay, as its account button does.
    void pressPageAccountButton() const {
        testing_support::evaluateInPage(*delegate_->viewController()->webView(),
                                        "document.querySelector('[data-url=\"dizuvodova://logout\"]').click()");
    }

    void settle() {
        bool composed = false;
        application_->stage()->compose([&](auto) { composed = true; });
        ASSERT_TRUE(waitFor([&] { return composed; }));
    }

    void screenshot(const std::string& name) {
        const auto folder = std::filesystem::path(DIZUVODOVA_BINARY_DIR) / "account-screens";
        std::filesystem::create_directories(folder);
        std::optional<bool> written;
        application_->stage()->writeScreenshot(folder / name, [&](bool done) { written = done; });
        ASSERT_TRUE(waitFor([&] { return written.has_value(); }));
        EXPECT_TRUE(*written) << name;
    }

    void signInWith(const std::string& name, const std::string& password) {
        typeInto(*signIn().userNameField(), name);
        // The saved names matching the typed one drop down over the password field; a touch on
        // the screen's empty space closes them.
        clickAt(signIn(), {8, 200});
        ASSERT_TRUE(waitFor([&] { return !signIn().userNameField()->textField()->isFirstResponder(); }));
        typeInto(*signIn().passwordField(), password);
        click(*signIn().loadingActionBtn());
    }

    std::unique_ptr<AccountStore> store_;
    std::shared_ptr<AppDelegate> delegate_;
    std::unique_ptr<desktop::DesktopApplication> application_;

private:
    testing_support::TemporaryFolder accounts_;
    testing_support::TemporaryFolder home_;
    testing_support::ClosedPort updateServer_;
    std::unique_ptr<AccountServer> server_;
    httplib::Server http_;
    std::unique_ptr<testing_support::ServingThread> serving_;
};

TEST_F(AccountEndToEndTest, NewPlayerRegistersPlaysLogsOutAndSignsInAgain) {
    launch();
    screenshot("sign-in.png");

    click(*signIn().registerBtn());
    ASSERT_TRUE(waitFor([&] { return signInStackTop<ZEuser_RegisterViewController>() != nullptr; }));
    const auto registration = signInStackTop<ZEuser_RegisterViewController>();
    const auto& form = *registration->registerView();
    typeInto(*form.userNameField(), "player01");
    typeInto(*form.passwordField(), "secret1");
    typeInto(*form.passwordAgainField(), "secret1");
    click(*form.registerActionBtn());
    ASSERT_TRUE(waitFor([&] { return signInStackTop<SuggestViewController>() != nullptr; }));
    screenshot("registered.png");

    click(*signInStackTop<SuggestViewController>()->suggestView()->loginBtn());
    ASSERT_TRUE(pageSignInsReach(1));
    const auto account = store_->accountNamed("player01");
    ASSERT_TRUE(account);
    const auto first = pageSignIns()[0];
    EXPECT_EQ(first[0], account->guid);
    EXPECT_EQ(AccountSecrets::digest(first[1].get<std::string>()), account->tokenKeyDigest);
    EXPECT_FALSE(overlayOpen());
    screenshot("registered-playing.png");

    pressPageAccountButton();
    ASSERT_TRUE(waitFor([&] { return menuShown(); }));
    screenshot("account-menu.png");
    click(*facade().accountMenuView()->acView()->unsubscribeBtn());
    ASSERT_TRUE(waitFor([&] { return signInShown(); })) << "the game did not reopen the sign-in screen";
    screenshot("signed-out.png");
    EXPECT_FALSE(UserInfo::getUserInfoText("user_name"));

    signInWith("player01", "secret1");
    ASSERT_TRUE(pageSignInsReach(2));
    EXPECT_EQ(pageSignIns()[1][0], account->guid);
    EXPECT_FALSE(overlayOpen());
    screenshot("signed-in-again.png");
}

TEST_F(AccountEndToEndTest, QuickPlayStartsATrialAccount) {
    launch();
    click(*signIn().quickPlayActionBtn());
    ASSERT_TRUE(pageSignInsReach(1));
    const auto trial = store_->trialOn(UserInfo::getDeviceFileUdid());
    ASSERT_TRUE(trial);
    EXPECT_EQ(pageSignIns()[0][0], trial->guid);
    EXPECT_EQ(AccountSecrets::digest(pageSignIns()[0][1].get<std::string>()), trial->tokenKeyDigest);
    EXPECT_FALSE(overlayOpen());
    screenshot("trial.png");
}

TEST_F(AccountEndToEndTest, WrongPasswordShowsItsTipUnderThePasswordField) {
    Account account;
    account.guid = AccountSecrets::newGuid();
    account.name = "player02";
    account.passwordHash = AccountSecrets::hashPassword("secret2");
    account.device = "elsewhere";
    ASSERT_TRUE(store_->addAccount(account));
    launch();

    signInWith("player02", "wrong22");
    const auto& tip = *signIn().tip();
    ASSERT_TRUE(waitFor([&] { return !tip.isHidden(); }));
    EXPECT_EQ(tip.errorLabel()->text(), "密码错误，请重新输入！");
    EXPECT_EQ(tip.frame().y(), signIn().passwordField()->frame().maxY());
    EXPECT_TRUE(signInShown());
    screenshot("wrong-password.png");
}

}  // namespace
