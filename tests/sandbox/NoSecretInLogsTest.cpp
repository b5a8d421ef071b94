#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/screens/ZEuser_LoadingViewController.h"
#include "libs/ZEuser/screens/ZEuser_RegisterViewController.h"
#include "libs/ZEuser/security/ZEuser_ChangePasswordViewController.h"
#include "libs/ZEuser/xDatabase/HistoryManage.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Value.h"
#include "platform/ui/NavigationController.h"
#include "tests/sandbox/AccountServerFixture.h"
#include "tests/support/Player.h"
#include "tests/support/SecretScan.h"
#include "tests/support/StandardErrorCapture.h"
#include "tests/support/UiTest.h"

namespace {

using nlohmann::json;
using testing_support::SecretScan;

// Passwords with characters that change when percent-escaped or written into JSON.
constexpr const char* kName = "keeper07";
constexpr const char* kPassword = R"(Pa"ss\w@rd+1)";
constexpr const char* kWrongPassword = "Wr0ng/Pass#9";
constexpr const char* kNewPassword = "N3w&Pa=ss%?7";

TEST(SecretScanTest, FindsASecretInEveryFormItTravelsIn) {
    SecretScan scan;
    scan.add("password", R"(a"b\c@d/e+f)");
    const std::vector<std::string> lines = {
        R"(clear a"b\c@d/e+f)", "percent a%22b%5Cc%40d%2Fe%2Bf",
        "url a%22b%5Cc@d/e+f",  R"(json {"p":"a\"b\\c@d/e+f"})",
        "nothing here",
    };
    EXPECT_THAT(scan.findings(lines),
                testing::ElementsAre(testing::StartsWith("password in: clear"),
                                     testing::StartsWith("password (percent-escaped) in:"),
                                     testing::StartsWith("password (URL-escaped) in:"),
                                     testing::StartsWith("password (in JSON) in:")));
}

TEST(StandardErrorCaptureTest, HoldsWhatAnyWriterPutOnStandardError) {
    std::vector<std::string> lines;
    {
        testing_support::StandardErrorCapture capture;
        std::cerr << "from the stream\n";
        std::fprintf(stderr, "from stdio\n");
        lines = capture.lines();
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"from the stream", "from stdio"}));
}

// The account screens of a phone against the sandbox's account server, with the resources
// folder as the bundle and a fresh home for the saved logins. Everything the product logs, and
// everything written to standard error, is kept for the scan.
class NoSecretInLogsTest : public AccountServerFixture {
protected:
    NoSecretInLogsTest() : previousBundleRoot_(ns::Bundle::main().root()) {
        ns::RunLoop::main().setClock(uiClock);
        testing_support::resetUiModel();
        ns::Bundle::main().setRoot(std::filesystem::path(DIZUVODOVA_SOURCE_DIR) / "resources");
        ns::Sandbox::shared().setHome(home.path());
        UserInfo::setUserInfoMap(nullptr);
        AppSettings client = settings;
        client.accountBaseAddress = accountBaseAddress();
        transport = ServiceUserRequest::create(client);
        scan.add("the account DES key", settings.accountDesKey);
        scan.add("the password", kPassword);
        scan.add("the mistyped password", kWrongPassword);
        scan.add("the new password", kNewPassword);
    }
    ~NoSecretInLogsTest() override {
        UserInfo::setUserInfoMap(nullptr);
        ns::Sandbox::shared().setHome({});
        ns::Bundle::main().setRoot(previousBundleRoot_);
        testing_support::resetUiModel();
        ns::RunLoop::main().setClock(std::make_shared<ns::SystemClock>());
    }

    bool answered() {
        return ns::RunLoop::main().runUntil([&] { return transport->requestsInFlight() == 0; }, 10);
    }
    // Taps the button and waits for every request it sent.
    void tapAndWait(ui::View& button) {
        player.tap(button);
        ASSERT_TRUE(answered());
    }
    void type(CustomField& field, const std::string& text) {
        field.setStr("");
        ASSERT_TRUE(player.type(*field.textField(), text));
    }
    // The current account's value, also kept as a secret under the name given.
    std::string keepAccountSecret(const std::string& key, const std::string& name) {
        const auto value = UserInfo::getUserInfoText(key).value_or("");
        EXPECT_FALSE(value.empty()) << key;
        if (!value.empty()) scan.add(name, value);
        return value;
    }

    std::shared_ptr<ns::ManualClock> uiClock = std::make_shared<ns::ManualClock>();
    testing_support::Player player{uiClock};
    testing_support::TemporaryFolder home;
    std::shared_ptr<ServiceUserRequest> transport;
    SecretScan scan;

private:
    std::filesystem::path previousBundleRoot_;
};

TEST_F(NoSecretInLogsTest, AccountScreensLogNoPasswordTokenOrKey) {
    testing_support::StandardErrorCapture standardError;
    ns::LogCapture logged;

    // Sign-in as the root of the stack; its registration screen made as the facade makes it.
    std::shared_ptr<ZEuser_RegisterViewController> registration;
    const auto signIn = ZEuser_LoadingViewController::create(
        {.transport = transport, .makeRegisterScreen = [&] {
             registration = ZEuser_RegisterViewController::create(transport);
             return ZEuser_LoadingViewController::RegisterScreen{
                 registration, [screen = registration](int model) {
                     screen->clearDate();
                     screen->setModel(model);
                 }};
         }});
    const auto navigation = std::make_shared<ui::NavigationController>(signIn);
    navigation->view()->setFrame(ui::Rect(0, 0, 320, 480));
    signIn->view()->setFrame(ui::Rect(0, 0, 320, 480));
    std::vector<json> signIns;
    const auto observer = ns::NotificationCenter::defaultCenter().addObserver(
        ZEuser_LoadingViewController::kLoginNotification, nullptr,
        [&](const ns::Notification& notification) {
            const auto* data = std::any_cast<json>(&notification.object);
            signIns.push_back(data ? *data : json());
        });
    const auto keepSignInSecrets = [&](const std::string& when) {
        ASSERT_FALSE(signIns.empty());
        for (const char* key : {"token", "token_key"}) {
            const auto value = ns::Value::stringForKey(signIns.back(), key).value_or("");
            ASSERT_FALSE(value.empty()) << key << " " << when;
            scan.add("the " + std::string(key) + " " + when, value);
        }
    };
    const auto& signInView = *signIn->loadingView();
    signIn->getUserList();
    ASSERT_TRUE(answered());

    // Registration: the name check when the name field is left, then the registration.
    tapAndWait(*signInView.registerBtn());
    ASSERT_EQ(navigation->topViewController(), registration);
    const auto& form = *registration->registerView();
    type(*form.userNameField(), kName);
    type(*form.passwordField(), kPassword);
    type(*form.passwordAgainField(), kPassword);
    tapAndWait(*form.registerActionBtn());
    keepAccountSecret("uesr_token", "the token after registration");
    keepAccountSecret("service_token_key", "the token key after registration");

    // Sign-in: a mistyped password, the right one, then the saved account's blanks and token.
    navigation->popToRootViewController(ui::Animated::No);
    signIn->clearDate();
    type(*signInView.userNameField(), kName);
    type(*signInView.passwordField(), kWrongPassword);
    tapAndWait(*signInView.loadingActionBtn());
    ASSERT_TRUE(signIns.empty());
    type(*signInView.passwordField(), kPassword);
    tapAndWait(*signInView.loadingActionBtn());
    keepSignInSecrets("of the sign-in");
    signIn->clearDate();
    signInView.userNameList()->userNameArray() = {kName};
    signIn->userClickName(0);
    tapAndWait(*signInView.loadingActionBtn());
    ASSERT_EQ(signIns.size(), 2u);
    keepSignInSecrets("of the saved account's sign-in");

    // The password change, then a sign-in with the new password.
    const auto change = SecurityViewController::make<ZEuser_ChangePasswordViewController>();
    change->setRequestSender(transport);
    change->clearDate();
    navigation->pushViewController(change, ui::Animated::No);
    change->view()->setFrame(ui::Rect(0, 0, 320, 480));
    change->view()->layoutIfNeeded();
    const auto& changeView = *change->cpView();
    type(*changeView.oldPassword(), kPassword);
    type(*changeView.theNewPassword(), kNewPassword);
    type(*changeView.theNewAgainPassword(), kNewPassword);
    tapAndWait(*changeView.submitActionBtn());
    ASSERT_TRUE(change->isSuccess());
    keepAccountSecret("uesr_token", "the token after the password change");
    navigation->popToRootViewController(ui::Animated::No);
    signIn->clearDate();
    type(*signInView.userNameField(), kName);
    type(*signInView.passwordField(), kNewPassword);
    tapAndWait(*signInView.loadingActionBtn());
    ASSERT_EQ(signIns.size(), 3u);
    keepSignInSecrets("of the sign-in with the new password");

    EXPECT_THAT(scan.findings(logged.lines()), testing::IsEmpty());
    EXPECT_THAT(scan.findings(standardError.lines()), testing::IsEmpty());
}

}  // namespace
