/*
 * Runs the sign-in screen's controller against the sandbox account server through a real transport
 * and checks what it shows, posts and saves. The fixture puts a manual clock on the main run loop,
 * points the sandbox home at a temporary folder, resets shared UI and library state and builds the
 * controller inside a navigation controller; the destructor undoes these steps. signInWith fills
 * the fields, taps sign-in and spins the run loop until the transport is idle. The test signs in
 * by password, then as a saved account, then fails twice.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/screens/ZEuser_LoadingViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/NavigationController.h"
#include "tests/sandbox/AccountServerFixture.h"
#include "tests/support/UiTest.h"
#include "tests/support/libraries/LibraryObjects.h"

namespace {

using nlohmann::json;
using Screen = ZEuser_LoadingViewController;

// The sign-in screen of a phone in portrait against the sandbox's account server.
class SignInScreenSandboxTest : public AccountServerFixture {
protected:
    SignInScreenSandboxTest() {
        // The main run loop gets a manual clock before any screen object exists; the destructor
        // puts the system clock back.
        ns::RunLoop::main().setClock(std::make_shared<ns::ManualClock>());
        testing_support::resetUiModel();
        ns::Sandbox::shared().setHome(home.path());
        testing_support::resetLibraryObjects();
        // Emplaced only after the home and library objects are reset; the controller keeps a
        // pointer to it, so it is declared before the controller and outlives it.
        savedLogins.emplace();
        AppSettings client = settings;
        client.accountBaseAddress = accountBaseAddress();
        transport = ServiceUserRequest::create(client);
        controller = Screen::create({.transport = transport, .savedLogins = &*savedLogins});
        navigation = std::make_shared<ui::NavigationController>(controller);
        navigation->view()->setFrame(ui::Rect(0, 0, 320, 480));
        // Records each sign-in notification's guid, or (not json) when its object holds no JSON,
        // so tests can count sign-ins as well as check them.
        signedIn = ns::NotificationCenter::defaultCenter().addObserver(
            Screen::kLoginNotification, nullptr, [this](const ns::Notification& notification) {
                const auto* data = std::any_cast<json>(&notification.object);
                guids.push_back(data ? data->value("guid", "") : "(not json)");
            });
    }
    ~SignInScreenSandboxTest() override {
        testing_support::resetLibraryObjects();
        ns::Sandbox::shared().setHome({});
        testing_support::resetUiModel();
        ns::RunLoop::main().setClock(std::make_shared<ns::SystemClock>());
    }

    // A nullopt password leaves the field as it stands, such as the seven blanks a saved account
    // fills in. Waits on the main run loop until the transport has no request in flight, failing
    // once the limit of 10 passes.
    void signInWith(const std::string& name, const std::optional<std::string>& password) {
        auto& view = *controller->loadingView();
        view.userNameField()->setStr(name);
        if (password) view.passwordField()->setStr(*password);
        controller->loadingAction();
        ASSERT_TRUE(
            ns::RunLoop::main().runUntil([&] { return transport->requestsInFlight() == 0; }, 10));
    }
    // none when the tip is hidden, else the error label's text.
    std::string tipText() const {
        const auto& tip = controller->loadingView()->tip();
        return tip->isHidden() ? "none" : tip->errorLabel()->text();
    }

    testing_support::TemporaryFolder home;
    std::optional<HistoryManage> savedLogins;
    std::shared_ptr<ServiceUserRequest> transport;
    std::shared_ptr<Screen> controller;
    std::shared_ptr<ui::NavigationController> navigation;
    ns::ObserverToken signedIn;
    std::vector<std::string> guids;
};

TEST_F(SignInScreenSandboxTest, ASavedAccountSignsInAgainWithItsBlanksAndToken) {
    const auto registered = registerAccount("player01", "secret1");
    ASSERT_EQ(registered.code, 1);
    const std::string guid = registered.data.value("guid", "");
    ASSERT_FALSE(guid.empty());

    signInWith("player01", "secret1");
    EXPECT_EQ(guids, std::vector<std::string>{guid});
    EXPECT_EQ(UserInfo::getUserInfoText("uesr_guid"), guid);
    const auto firstToken = savedLogins->getLoginUserPwd("player01")->at("uesr_token");

    // The next showing offers the account; its seven blanks and the saved token sign it in.
    controller->clearDate();
    // Offers the registered name in the list and picks it, which fills seven blanks as its
    // password.
    controller->loadingView()->userNameList()->userNameArray() = {"player01"};
    controller->userClickName(0);
    EXPECT_EQ(controller->loadingView()->passwordField()->getStr(), std::string(7, ' '));
    signInWith("player01", std::nullopt);
    EXPECT_EQ(guids, (std::vector<std::string>{guid, guid}));
    // The second sign-in replaced the saved token.
    EXPECT_NE(savedLogins->getLoginUserPwd("player01")->at("uesr_token"), firstToken);

    signInWith("player01", "wrong-one");
    EXPECT_EQ(tipText(), "密码错误，请重新输入！");
    // Neither a wrong password nor an unknown name posts a sign-in notification; each shows its
    // own tip.
    signInWith("nobody01", "secret1");
    EXPECT_EQ(tipText(), "用户名错误！");
    EXPECT_EQ(guids.size(), 2u);
}

}  // namespace
