/*
 * Tests the screen that follows a successful registration. Its "later" button posts NOTF_LOGIN
 * with an object built from the shared account map and pops back to the root. Its bind button
 * posts NOTF_LOGBANDING and keeps the screen on the stack. The fixture records every notification
 * posted under those two names as one line of text, so each test compares exactly what the facade
 * would receive.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "libs/ZEuser/screens/SuggestViewController.h"
#include "libs/ZEuser/screens/ZEuser_RegisterViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/ZEuser/screens/AccountScreenFixture.h"

namespace {

using testing_support::ScriptedReply;

// What the facade hears: each notification's name and its object as JSON text ("-" for none).
class SuggestScreenTest : public screens_testing::AccountScreenFixture {
protected:
    // The observers are added in the constructor, so nothing posted during a test body is missed.
    // Their tokens are held in tokens_ for as long as the fixture lives.
    SuggestScreenTest() {
        for (const char* name : {"NOTF_LOGIN", "NOTF_LOGBANDING"}) {
            tokens_.push_back(ns::NotificationCenter::defaultCenter().addObserver(
                name, nullptr, [this](const ns::Notification& notification) {
                    // any_cast on a pointer yields null instead of throwing when the object is not
                    // JSON. Such an object is then recorded as "?", and a notification without an
                    // object as "-".
                    const auto* object = std::any_cast<nlohmann::json>(&notification.object);
                    heard.push_back(notification.name + " " +
                                    (object                            ? object->dump()
                                     : notification.object.has_value() ? "?"
                                                                       : "-"));
                }));
        }
    }

    std::vector<std::string> heard;

private:
    std::vector<ns::ObserverToken> tokens_;
};

// This test runs the real registration flow against a scripted server reply, waits for the success
// view, then taps "later" on its suggestion screen.
TEST_F(SuggestScreenTest, LaterHandsTheRegisteredAccountToTheFacadeFromTheSignInScreen) {
    server.answer(
        "/index.php",
        ScriptedReply{.body = R"({"code":1,"data":{"token":"T","guid":"G","token_key":"K"}})"});
    // The registration screen uses the fixture's transport and store, so the scripted /index.php
    // reply answers its request.
    auto registration = ZEuser_RegisterViewController::create(transport, *store);
    showOnStack(registration);
    registration->registerView()->userNameField()->setStr("Player02");
    registration->registerView()->passwordField()->setStr("abcde");
    registration->registerView()->passwordAgainField()->setStr("abcde");
    player.tap(*registration->registerView()->registerActionBtn());
    ASSERT_TRUE(
        runUntil([&] { return navigation->topViewController() == registration->successView(); }));

    auto& suggestion = *registration->successView()->suggestView();
    suggestion.setFrame(ui::Rect(0, 0, 320, 480));
    player.tap(*suggestion.loginBtn());
    // The object takes guid and token_key from the server's reply and the name as typed.
    // nlohmann::json keeps object keys sorted, which is why guid comes first in the dump.
    EXPECT_EQ(heard, (std::vector<std::string>{
                         R"(NOTF_LOGIN {"guid":"G","token_key":"K","user_name":"Player02"})"}));
    // Only the root controller is left on the stack afterwards, and the pop is animated.
    EXPECT_EQ(navigation->viewControllers(),
              (std::vector<std::shared_ptr<ui::ViewController>>{root}));
    EXPECT_EQ(navigation->lastTransitionAnimation(), ui::Animated::Yes);
}

// loginObject reads user_name, uesr_guid and service_token_key from the shared map, in that order,
// and stops at the first one missing. A null map gives {}, a map without user_name gives {}
// whatever else it holds, and a guid of 42 is copied as a number.
TEST_F(SuggestScreenTest, TheLoginObjectEndsAtTheFirstEntryTheMapLacks) {
    const struct {
        nlohmann::json map;
        std::string object;
    } cases[] = {
        {nullptr, "{}"},
        {{{"user_name", "Player02"}, {"service_token_key", "K"}}, R"({"user_name":"Player02"})"},
        {{{"user_name", "Player02"}, {"uesr_guid", 42}}, R"({"guid":42,"user_name":"Player02"})"},
        {{{"uesr_guid", "G"}, {"service_token_key", "K"}}, "{}"},
    };
    for (const auto& c : cases) {
        // UserInfo's map is process-wide, so each case sets it before reading.
        UserInfo::setUserInfoMap(c.map);
        EXPECT_EQ(SuggestViewController::loginObject().dump(), c.object) << c.map;
    }
}

TEST_F(SuggestScreenTest, BindNowAsksForTheAccountMenuAndStaysOnTheStack) {
    UserInfo::setUserInfoMap(
        {{"user_name", "Player02"}, {"uesr_guid", "G"}, {"service_token_key", "K"}});
    auto suggestion = SuggestViewController::create();
    showOnStack(suggestion);
    player.tap(*suggestion->suggestView()->binDingBtn());
    // The bind notification carries no object, and the screen stays on top of the stack.
    EXPECT_EQ(heard, (std::vector<std::string>{"NOTF_LOGBANDING -"}));
    EXPECT_EQ(navigation->topViewController(), suggestion);
}

}  // namespace
