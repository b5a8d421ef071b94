/*
 * Drives the account menu controller through a window, a navigation stack and a local account
 * server, then checks which screen is pushed, what the overlay shows, what body the logout request
 * carried, whether the logout notification was posted and whether the stored account survives.
 * Each test starts with kAccount stored, and the controller is built lazily on first use so a test
 * can change the account or the transport before it exists. Logout runs the main run loop until no
 * request is in flight before any result is read.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/screens/AccountMenuViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "tests/ZEuser/screens/OverlayFixture.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/FramesAtPush.h"

namespace {

using testing_support::ScriptedReply;

// The account stored before each test; its token and guid are what the logout body must carry as
// token=tok-1 and user_guid=guid-1, and its tel state "0" sends the phone entry to binding.
const nlohmann::json kAccount = {{"user_name", "alice"},
                                 {"uesr_token", "tok-1"},
                                 {"uesr_guid", "guid-1"},
                                 {"uesr_tel_stat", "0"}};

class AccountMenuScreenTest : public screens_testing::OverlayFixture {
protected:
    // The window opens before any menu exists, so its 320 x 480 root is already in place when a
    // screen is pushed.
    AccountMenuScreenTest() {
        openWindow({320, 480});
        UserInfo::setUserInfoMap(kAccount);
    }

    // Created on first use, on a stack of the panel's size.
    AccountMenuViewController& menu() {
        // Lazy creation lets a test store another account or replace `transport` first; forgetMenu
        // clears this so the next call builds a fresh controller.
        if (!controller_) {
            controller_ = AccountMenuViewController::create(transport);
            // The 299 x 416 stack is narrower than the 320 x 480 window root, which lets the
            // password test tell the two sizes apart.
            showOnStack(controller_, {299, 416});
        }
        return *controller_;
    }
    AccountMenu& menuView() { return *menu().acView(); }
    bool overlayShows(const std::string& text, std::int32_t mode) {
        const auto& overlay = *menu().waitProgress();
        // Requiring alpha exactly 1 means fully shown, not mid-fade; the mode tells the busy
        // overlay from a message.
        return overlay.alpha() == 1 && overlay.mode() == mode && overlay.titleLabel()->text() == text;
    }
    bool overlayHidden() { return menu().waitProgress()->alpha() == 0; }
    // The next use makes a new menu, with the transport of that moment.
    void forgetMenu() { controller_.reset(); }
    // How many "NOTF_LOGINOUT" were posted while `action` ran.
    int logoutsPostedDuring(const std::function<void()>& action) {
        int posted = 0;
        // The observer is added just before `action` runs and its token stays in scope until the
        // count is returned.
        const auto token = ns::NotificationCenter::defaultCenter().addObserver(
            AccountMenuViewController::kLogoutNotification, nullptr,
            [&](const ns::Notification&) { ++posted; });
        action();
        return posted;
    }
    void logOut() {
        player.tap(*menuView().unsubscribeBtn());
        // Waiting until nothing is in flight means the reply has been handled before a test reads
        // the overlay or the account.
        ASSERT_TRUE(runUntil([&] { return transport->requestsInFlight() == 0; }));
    }

private:
    std::shared_ptr<AccountMenuViewController> controller_;
};

TEST_F(AccountMenuScreenTest, PasswordEntryResetsTheScreenSizesItByTheRootViewAndPushesIt) {
    auto& screen = *menu().changePasswordViewController();
    auto atPush = std::make_shared<testing_support::FramesAtPush>();
    navigation->setDelegate(atPush);
    screen.cpView()->oldPassword()->setStr("old-one");
    // The tap lands on the entry's icon, which leaves touches to the entry.
    player.tap(*menuView().changePwdIcon());
    EXPECT_EQ(navigation->topViewController().get(), &screen);
    EXPECT_EQ(navigation->lastTransitionAnimation(), ui::Animated::Yes);
    // FramesAtPush records the screen's frame at the moment of the push: the window root's 320 x
    // 480 size, placed at x = -20.
    EXPECT_EQ(atPush->frames, (std::vector<ui::Rect>{ui::Rect(-20, 0, 320, 480)}));
    // The stack then shows it on the whole panel, whatever frame the menu gave it.
    EXPECT_EQ(screen.view()->frame(), ui::Rect(0, 0, 299, 416));
    EXPECT_EQ(screen.cpView()->userNameLabel()->text(), "用户名:alice");
    // The old password typed before the tap is cleared on entry.
    EXPECT_EQ(screen.cpView()->oldPassword()->getStr(), "");
}

// "uesr_tel_stat" is compared in its "%@" form.
TEST_F(AccountMenuScreenTest, PhoneEntryOpensTheConfirmPasswordScreenOnlyForABoundPhone) {
    struct Case {
        const char* name;
        nlohmann::json telState;  // null: no entry
        bool bound;
    };
    // Only "1" in its text form counts as bound: the number 1 passes because it formats to "1",
    // while "01", either zero and a missing key do not.
    const Case cases[] = {{"text 1", "1", true},   {"number 1", 1, true}, {"text 0", "0", false},
                          {"number 0", 0, false},  {"missing", nullptr, false}, {"text 01", "01", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json account = kAccount;
        account.erase("uesr_tel_stat");
        if (!c.telState.is_null()) account["uesr_tel_stat"] = c.telState;
        UserInfo::setUserInfoMap(account);
        // The same menu and sub-screens serve every case, so the fields are refilled each time to
        // show which ones the tap clears.
        const auto& confirm = *menu().changeTelVc();
        const auto& binding = *menu().bandingPhoneViewController();
        confirm.ctv()->pwdField()->setStr("secret");
        binding.bpView()->phoneNumberField()->setStr("13800000000");
        binding.bpView()->testCodeField()->setStr("1234");

        // The menu was built in the first case, so the tap reads the account stored just above,
        // not the one at creation.
        player.tap(*menuView().bindingLabel());
        const auto top = navigation->topViewController();
        if (c.bound) {
            EXPECT_EQ(top.get(), &confirm);
            EXPECT_EQ(confirm.ctv()->labelName()->text(), "用户名:alice");
            EXPECT_EQ(confirm.ctv()->pwdField()->getStr(), "");
        } else {
            EXPECT_EQ(top.get(), &binding);
            EXPECT_EQ(binding.bpView()->nameLabel()->text(), "用户名:alice");
            EXPECT_EQ(binding.bpView()->testCodeField()->getStr(), "");
            // Binding clears only the code field and keeps the typed phone number.
            EXPECT_EQ(binding.bpView()->phoneNumberField()->getStr(), "13800000000");
        }
        // Popping returns the stack to the menu for the next case.
        navigation->popViewController(ui::Animated::No);
    }
}

TEST_F(AccountMenuScreenTest, PhoneCaptionReadsWhatItWasLastGiven) {
    EXPECT_EQ(menuView().bindingLabel()->text(), "绑定手机");
    menu().setTelState("修改绑定手机");
    EXPECT_EQ(menuView().bindingLabel()->text(), "修改绑定手机");
}

TEST_F(AccountMenuScreenTest, LogoutSendsItsParametersInTheirOrderUpToTheFirstMissing) {
    // Built at run time from UserInfo, so the expectation matches whatever this machine reports.
    const std::string device = "idfa=" + UserInfo::getDeviceIDFA() + "&mac=" + UserInfo::macaddress();
    struct Case {
        const char* name;
        std::vector<std::string> dropped;
        std::string plain;
    };
    // plainText gives the parameters sorted, but the cases imply the sending order device,
    // user_guid, current_app_id, token, ver: dropping the guid leaves only the device, and
    // dropping the token keeps what comes before it but loses ver.
    const Case cases[] = {
        {"whole account", {},
         "current_app_id=com.example.game&" + device + "&token=tok-1&user_guid=guid-1&ver=7"},
        {"no guid: only the device", {"uesr_guid"}, device},
        {"no token", {"uesr_token"}, "current_app_id=com.example.game&" + device + "&user_guid=guid-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json account = kAccount;
        for (const auto& key : c.dropped) account.erase(key);
        UserInfo::setUserInfoMap(account);
        player.tap(*menuView().unsubscribeBtn());
        // The busy overlay is up right after the tap, before any reply arrives.
        EXPECT_TRUE(overlayShows("注销中...", CustomAlertView::kBusyMode));
        ASSERT_TRUE(runUntil([&] { return transport->requestsInFlight() == 0; }));
        // No route is scripted here, so the server answers "{}"; only the request itself is
        // checked.
        const auto request = server.requests().back();
        EXPECT_EQ(request.target, "/index.php?r=user/logout");
        EXPECT_EQ(plainText(request), c.plain);
    }
}

// The observer of "NOTF_LOGINOUT" (the facade) still finds the account; then the map is empty.
TEST_F(AccountMenuScreenTest, AcceptedLogoutIsAnnouncedBeforeTheAccountIsForgotten) {
    // Codes 1 and 3 are both accepted; the account is stored again each round because the previous
    // round erased it.
    for (const int code : {1, 3}) {
        SCOPED_TRACE(code);
        UserInfo::setUserInfoMap(kAccount);
        answerRoute("logout", ScriptedReply{.body = R"({"code":)" + std::to_string(code) +
                                                    R"(,"data":{"guid":"guid-1"}})"});
        std::vector<nlohmann::json> objects;
        std::vector<std::optional<std::string>> namesSeen;
        auto token = ns::NotificationCenter::defaultCenter().addObserver(
            "NOTF_LOGINOUT", nullptr, [&](const ns::Notification& notification) {
                // The notification's object is the reply's data member, cast back from std::any.
                objects.push_back(std::any_cast<nlohmann::json>(notification.object));
                namesSeen.push_back(UserInfo::getUserInfoText("user_name"));
            });
        logOut();
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(objects[0], nlohmann::json({{"guid", "guid-1"}}));
        // Read inside the observer, the name shows the account still present when the notification
        // is posted.
        EXPECT_EQ(namesSeen, std::vector<std::optional<std::string>>{"alice"});
        EXPECT_FALSE(UserInfo::getUserInfoText("user_name"));
        // After 0.3 seconds of play the busy overlay is gone.
        player.advance(0.3);
        EXPECT_TRUE(overlayHidden());
    }
}

TEST_F(AccountMenuScreenTest, RefusedOrFailedLogoutFlashesItsTextAndKeepsTheAccount) {
    struct Case {
        const char* name;
        std::optional<std::string> reply;  // none: the transport fails
        const char* text;
    };
    // An unknown code flashes an empty text, while code 4 and unreadable bodies each have their
    // own message.
    const Case cases[] = {
        {"wrong token", R"({"code":4})", "密码错误，请重新输入！"},
        {"not JSON", "<html>", "服务器错误！"},
        {"unknown code", R"({"code":99})", ""},
        {"no connection", std::nullopt, "网络异常"},
    };
    testing_support::ClosedPort closed;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply) {
            answerRoute("logout", ScriptedReply{.body = *c.reply});
        } else {
            // A closed port makes the request fail; the new transport takes effect only because
            // forgetMenu below drops the menu built with the old one.
            transport = transportTo(closed.url("/index.php?r=user/"));
        }
        forgetMenu();
        // No post and the kept user name show that a refused or failed logout leaves the account
        // signed in.
        EXPECT_EQ(logoutsPostedDuring([&] { logOut(); }), 0);
        EXPECT_TRUE(overlayShows(c.text, CustomAlertView::kMessageMode));
        EXPECT_EQ(UserInfo::getUserInfoText("user_name"), "alice");
        // The message stays for 2 seconds and is hidden once another 0.3 seconds have played.
        player.advance(2.0 + 0.3);
        EXPECT_TRUE(overlayHidden());
    }
}

TEST_F(AccountMenuScreenTest, AnAcceptedAnswerOfAnotherRequestChangesNothing) {
    // resultSuccess is called directly with an accepted body but under the tag "other", and
    // neither posts a logout nor clears the account.
    EXPECT_EQ(logoutsPostedDuring([&] { menu().resultSuccess(R"({"code":1,"data":{}})", "other"); }), 0);
    EXPECT_EQ(UserInfo::getUserInfoText("user_name"), "alice");
}

}  // namespace
