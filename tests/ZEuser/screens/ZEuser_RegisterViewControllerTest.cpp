/*
 * Drives the registration screen from ZEuser_RegisterViewController through its view's fields and
 * buttons, using a scripted local server and the account store from AccountScreenFixture. The
 * tests cover local checks that stop a request, the two requests the screen sends (the name-exists
 * check and the registration) with their exact parameter strings, and what a success, a refusal or
 * a connection failure stores and shows. Timed effects are read by advancing the player's clock:
 * the overlay's alpha and the error bubble. The last test exercises InstallMarker directly. It
 * shows that writing is repeatable and that it fails without leaving a partial file when its path
 * is a directory.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "libs/ZEuser/screens/InstallMarker.h"
#include "libs/ZEuser/screens/ZEuser_RegisterViewController.h"
#include "platform/foundation/File.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "tests/ZEuser/screens/AccountScreenFixture.h"
#include "tests/support/ClosedPort.h"

namespace {

using testing_support::ScriptedReply;

// The server text for a taken name. It is expected both from the name check and from a refused
// registration.
constexpr const char* kTaken = "用户名已被注册，请换个试试！";
constexpr const char* kBadName = "用户名只能由字母开头，数字字母下划线的组合";

// Wraps a data object in a reply with code 1, which the screen treats as success.
std::string successReply(const std::string& data) {
    return R"({"code":1,"data":)" + data + "}";
}

class RegisterScreenTest : public screens_testing::AccountScreenFixture {
protected:
    // Every test starts with this success answer on "/index.php". Tests replace it before the
    // request they care about.
    RegisterScreenTest() { server.answer("/index.php", ScriptedReply{.body = successReply("{}")}); }

    // Created on first use, after a test has chosen its device and server.
    ZEuser_RegisterViewController& screen() {
        // Creating the controller lazily lets a test change the transport, the device or the
        // answer before the screen exists.
        if (!controller_) {
            controller_ = ZEuser_RegisterViewController::create(transport, *store);
            showOnStack(controller_);
        }
        return *controller_;
    }
    ZEuser_RegisterView& view() { return *screen().registerView(); }
    CustomTipView& tip() { return *view().tip(); }
    ui::TextField& nameField() { return *view().userNameField()->textField(); }
    ui::TextField& passwordField() { return *view().passwordField()->textField(); }
    ui::TextField& againField() { return *view().passwordAgainField()->textField(); }

    // setStr puts text in directly, without typing through the player.
    void fill(const std::string& name, const std::string& password, const std::string& again) {
        view().userNameField()->setStr(name);
        view().passwordField()->setStr(password);
        view().passwordAgainField()->setStr(again);
    }
    void pressRegister() { player.tap(*view().registerActionBtn()); }
    // Every request sent so far has been answered.
    bool answered() {
        return runUntil([&] { return transport->requestsInFlight() == 0; });
    }

    // Each entry is the request target, a space and the request's plain text, so the name check
    // and the registration can be told apart.
    std::vector<std::string> sentPlainTexts() const {
        std::vector<std::string> texts;
        for (const auto& request : server.requests())
            texts.push_back(request.target + " " + plainText(request));
        return texts;
    }
    // Also requires the bubble's top edge to equal the field's bottom edge, which proves the
    // bubble is anchored to the right field.
    bool tipShows(const std::string& text, const CustomField& under) {
        return !tip().isHidden() && tip().errorLabel()->text() == text &&
               tip().frame().y() == under.frame().maxY();
    }
    // Requires full alpha, so an overlay that is fading out does not count as shown.
    bool overlayShows(const std::string& text) {
        return screen().waitProgress()->alpha() == 1 &&
               screen().waitProgress()->titleLabel()->text() == text;
    }
    // Advances the clock first and only then reads the alpha, so callers pass the time elapsed
    // since the previous step.
    double overlayAlphaAfter(double seconds) {
        player.advance(seconds);
        return screen().waitProgress()->alpha();
    }
    // The device's identifiers as every request carries them.
    static std::string idfaAndMac() {
        return "idfa=" + UserInfo::getDeviceIDFA() + "&mac=" + UserInfo::macaddress();
    }
    // True only when none of the three side effects of a success took place: no stored name, no
    // saved login and no install marker.
    bool nothingStored() const {
        return !UserInfo::getUserInfoText("user_name") && store->getAllLoginUserPwd().empty() &&
               !InstallMarker::exists();
    }

private:
    std::shared_ptr<ZEuser_RegisterViewController> controller_;
};

// The screen reports only the first failing check, in the order name, password, repeat. One screen
// serves all cases, and the bubble is hidden before each press because a visible bubble makes the
// button do nothing.
TEST_F(RegisterScreenTest, LocalChecksShowTheFirstProblemUnderItsFieldAndSendNothing) {
    const std::string twentyOne(21, 'a');
    const struct {
        std::string name, password, again, message;
        // Selects which field the bubble must sit under.
        int field;  // 1 name, 2 password, 3 again
    } cases[] = {
        {"", "abcde", "abcde", "用户名不能为空！", 1},
        {"abcd", "abcde", "abcde", "用户名不能小于5位", 1},
        {twentyOne, "abcde", "abcde", "用户名不能大于20位", 1},
        {"ab cde", "abcde", "abcde", "用户名格式错误！", 1},
        // What would break the parameter string never leaves the device.
        {"abc&user_name=x", "abcde", "abcde", "用户名格式错误！", 1},
        {"abc=defg", "abcde", "abcde", "用户名格式错误！", 1},
        {"abc%26def", "abcde", "abcde", "用户名格式错误！", 1},
        {"玩家_2014", "", "", "密码不能为空！", 2},
        // Three characters, five UTF-16 units: long enough.
        {"\U00020000\U00020000a", "abcd", "abcd", "密码长度少于5位数", 2},
        {"Player01", twentyOne, twentyOne, "密码长度大于20位数", 2},
        {"Player01", "abcde", "abcdf", "两次密码不相同！", 3},
        {"Player01", "abcde", "", "两次密码不相同！", 3},
    };
    // Only the three fields are refilled for each case, so a case sees state left by the previous
    // one on the same screen.
    for (const auto& c : cases) {
        fill(c.name, c.password, c.again);
        tip().setHidden(true);
        pressRegister();
        const CustomField& under = c.field == 1   ? *view().userNameField()
                                   : c.field == 2 ? *view().passwordField()
                                                  : *view().passwordAgainField();
        EXPECT_TRUE(tipShows(c.message, under))
            << c.name << " / " << c.password << ": " << tip().errorLabel()->text();
        // Nothing may be in flight right after the press, so the check runs before any request is
        // built.
        EXPECT_EQ(transport->requestsInFlight(), 0u) << c.name;
    }
    // The server received nothing across all cases.
    EXPECT_EQ(server.requestCount(), 0u);
}

// A typed space is rejected in all three fields and leaves them empty. A pasted space is kept, and
// the password goes out as "ab%20cd".
TEST_F(RegisterScreenTest, TypedBlanksAreRefusedButPastedOnesPassAndThePasswordGoesEscaped) {
    for (auto* field : {&nameField(), &passwordField(), &againField()}) {
        EXPECT_FALSE(player.type(*field, " "));
        EXPECT_EQ(field->text(), "");
    }
    // Typing into the name field and then pasting into the password field moves focus away from
    // the name field, which starts the name check.
    ASSERT_TRUE(player.type(nameField(), "Player02"));
    ASSERT_TRUE(player.paste(passwordField(), "ab cd"));
    ASSERT_TRUE(player.paste(againField(), "ab cd"));
    pressRegister();
    ASSERT_TRUE(answered());

    // The name check of leaving the name field and the registration run side by side, so the
    // server may see them in either order.
    EXPECT_THAT(sentPlainTexts(),
                ::testing::UnorderedElementsAre(
                    "/index.php?r=user/getusernameexist " + idfaAndMac() + "&user_name=Player02&ver=7",
                    "/index.php?r=user/register channel_name=dev&current_app_id=com.example.game&idfa=" +
                        UserInfo::getDeviceIDFA() + "&is_upgrade=0&mac=" + UserInfo::macaddress() +
                        "&udid= &user_name=Player02&user_password=ab%20cd&ver=7"));
}

// is_upgrade is 1 only for model 1: models 0 and 2 both send 0. The parameters are sorted by key.
TEST_F(RegisterScreenTest, RegistrationSendsItsParametersInOrderUpToTheFirstMissingOne) {
    // Each call reuses one screen, refills the fields, sets the model and returns the last
    // request's plain text.
    const auto sentFor = [this](std::int32_t model) {
        fill("Player02", "secret", "secret");
        screen().setModel(model);
        pressRegister();
        EXPECT_TRUE(answered());
        return plainText(server.requests().back());
    };
    const std::string mac = "&mac=" + UserInfo::macaddress();
    const std::string idfa = "&idfa=" + UserInfo::getDeviceIDFA();
    const std::string rest = "&udid= &user_name=Player02&user_password=secret";
    EXPECT_EQ(sentFor(0), "channel_name=dev&current_app_id=com.example.game" + idfa +
                              "&is_upgrade=0" + mac + rest + "&ver=7");
    EXPECT_EQ(sentFor(1), "channel_name=dev&current_app_id=com.example.game" + idfa +
                              "&is_upgrade=1" + mac + rest + "&ver=7");
    EXPECT_EQ(sentFor(2), "channel_name=dev&current_app_id=com.example.game" + idfa +
                              "&is_upgrade=0" + mac + rest + "&ver=7");

    // A channel file without "channelId" ends the gathering before "channel_name" and "ver".
    writeChannelFile("<key>other</key><string>x</string>");
    // With the bad channel file, channel_name and ver are both gone while the other parameters
    // keep their order.
    EXPECT_EQ(sentFor(1), "current_app_id=com.example.game" + idfa + "&is_upgrade=1" + mac + rest);
}

// The stored account map keeps the name as typed ("Player02"), while the saved login takes the
// reply's "player02". pwd_length is 5, the length of "ab cd". The misspelt "uesr_" keys are the
// keys actually used.
TEST_F(RegisterScreenTest, ASuccessStoresWhatWasSentAndOpensTheSuggestion) {
    server.answer(
        "/index.php",
        ScriptedReply{.body = successReply(
                          R"({"token":"T","guid":"G","token_key":"K","user_name":"player02"})")});
    fill("Player02", "ab cd", "ab cd");
    pressRegister();
    EXPECT_TRUE(overlayShows("注册中..."));
    // The player types on while the answer is under way.
    fill("Other99", "longer-password", "");
    ASSERT_TRUE(answered());

    EXPECT_EQ(*UserInfo::getUserInfoMap(), (nlohmann::json{{"user_name", "Player02"},
                                                           {"uesr_token", "T"},
                                                           {"uesr_guid", "G"},
                                                           {"service_token_key", "K"}}));
    const auto saved = store->getAllLoginUserPwd();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].at("user_name"), "player02");
    EXPECT_EQ(saved[0].at("pwd_length"), "5");
    EXPECT_EQ(saved[0].at("uesr_token"), "T");
    // A success writes the install marker file with its fixed content.
    EXPECT_EQ(ns::File::read(home() / "Library" / "ze_install_sign"), "ZE_INST_REPORTED");
    EXPECT_EQ(navigation->topViewController(), screen().successView());
    // The success view is pushed with animation, and all three fields are emptied.
    EXPECT_EQ(navigation->lastTransitionAnimation(), ui::Animated::Yes);
    for (auto* field : {&nameField(), &passwordField(), &againField()})
        EXPECT_EQ(field->text(), "");
    EXPECT_EQ(overlayAlphaAfter(0.3), 0);
}

// The reply's token is a number and it has no guid, so the map stops after the token. The
// token_key that follows is not stored even though it is present.
TEST_F(RegisterScreenTest, AMissingAnswerValueEndsTheAccountMap) {
    server.answer("/index.php",
                  ScriptedReply{.body = successReply(R"({"token":7,"token_key":"K"})")});
    fill("Player02", "abcde", "abcde");
    pressRegister();
    ASSERT_TRUE(answered());
    EXPECT_EQ(*UserInfo::getUserInfoMap(),
              (nlohmann::json{{"user_name", "Player02"}, {"uesr_token", 7}}));
    // The saved login keeps the numeric token as the string "7".
    EXPECT_EQ(store->getAllLoginUserPwd().at(0).at("uesr_token"), "7");
}

TEST_F(RegisterScreenTest, RefusedRegistrationsStoreNothingAndShowTheCodesText) {
    const struct {
        std::string reply;
        std::string flash;
    } cases[] = {
        {R"({"code":2,"data":{}})", kTaken},
        {R"({"code":0})", "服务器错误！"},
        {R"({"data":{"token":"T"}})", "服务器错误！"},
        {"<html>Bad gateway</html>", "服务器错误！"},
        {R"({"code":"7"})", "游戏账号已被锁定，禁止登录！"},
        {R"({"code":99})", ""},
    };
    for (const auto& c : cases) {
        // The answer is replaced for each case, and one screen is reused for all of them.
        server.answer("/index.php", ScriptedReply{.body = c.reply});
        fill("Player02", "abcde", "abcde");
        pressRegister();
        ASSERT_TRUE(answered());
        EXPECT_TRUE(overlayShows(c.flash)) << c.reply;
        EXPECT_EQ(screen().waitProgress()->mode(), CustomAlertView::kMessageMode);
        EXPECT_EQ(overlayAlphaAfter(1.9), 1) << c.reply;
        EXPECT_EQ(overlayAlphaAfter(0.4), 0) << c.reply;
        EXPECT_TRUE(nothingStored()) << c.reply;
        // A refusal keeps the typed name and leaves the register screen on top of the navigation
        // stack.
        EXPECT_EQ(view().userNameField()->getStr(), "Player02");
        EXPECT_EQ(navigation->topViewController().get(), &screen());
    }
}

// Code 8 shows the bad-name text in the bubble rather than in the overlay, at 10 points on phones
// and 24 on tablets. The next local message keeps that font size.
TEST_F(RegisterScreenTest, ABadNameAnswerShowsItsTextAtTenPointsOnPhonesForGood) {
    const struct {
        ui::UserInterfaceIdiom idiom;
        double fontSize;
    } cases[] = {{ui::UserInterfaceIdiom::Phone, 10}, {ui::UserInterfaceIdiom::Pad, 24}};
    for (const auto& c : cases) {
        // Each idiom gets its own controller, created after the device is switched, because the
        // font is chosen at creation.
        screens_testing::useDevice(c.idiom, ui::InterfaceOrientation::Portrait);
        auto controller = ZEuser_RegisterViewController::create(transport, *store);
        showOnStack(controller);
        auto& registerView = *controller->registerView();
        server.answer("/index.php", ScriptedReply{.body = R"({"code":8})"});
        registerView.userNameField()->setStr("9lives");
        registerView.passwordField()->setStr("abcde");
        registerView.passwordAgainField()->setStr("abcde");
        // registerAction is called directly instead of tapping the button.
        controller->registerAction();
        ASSERT_TRUE(answered());

        const auto& bubble = *registerView.tip();
        EXPECT_FALSE(bubble.isHidden());
        EXPECT_EQ(bubble.errorLabel()->text(), kBadName);
        EXPECT_EQ(bubble.errorLabel()->font().pointSize(), c.fontSize);
        // The overlay is gone 0.3 seconds later, because the message went to the bubble.
        player.advance(0.3);
        EXPECT_EQ(controller->waitProgress()->alpha(), 0);
        EXPECT_TRUE(nothingStored());

        // The next local message keeps the font.
        registerView.tip()->setHidden(true);
        // Emptying the password triggers the password check with no request.
        registerView.passwordField()->setStr("");
        controller->registerAction();
        EXPECT_EQ(bubble.errorLabel()->text(), "密码不能为空！");
        EXPECT_EQ(bubble.errorLabel()->font().pointSize(), c.fontSize);
    }
}

// Tapping beside the controls ends editing and runs the field's check. Leaving the name field with
// "abcde" sends getusernameexist with the device identifiers.
TEST_F(RegisterScreenTest, LeavingAFieldChecksItAndTheNameFieldAsksTheServer) {
    const ui::Point beside{5, 300};
    player.type(nameField(), "abc");
    player.tapAt(view(), beside);
    EXPECT_TRUE(tipShows("用户名不能小于5位", *view().userNameField()));
    EXPECT_EQ(transport->requestsInFlight(), 0u);

    player.type(nameField(), "de");  // the bubble went when the field began editing
    EXPECT_TRUE(tip().isHidden());
    // Moving focus to the password field leaves the name field, and the now valid name goes to the
    // server.
    player.tap(passwordField());
    ASSERT_TRUE(answered());
    EXPECT_EQ(sentPlainTexts(),
              (std::vector<std::string>{"/index.php?r=user/getusernameexist " + idfaAndMac() +
                                        "&user_name=abcde&ver=7"}));

    // The password fields check themselves when left, and send nothing.
    player.type(passwordField(), "abc");
    player.tapAt(view(), beside);
    EXPECT_TRUE(tipShows("密码长度少于5位数", *view().passwordField()));
    player.type(againField(), "x");
    player.tapAt(view(), beside);
    EXPECT_TRUE(tipShows("两次密码不相同！", *view().passwordAgainField()));
    // Only the name check reached the server during the whole test.
    EXPECT_EQ(server.requestCount(), 1u);
}

// Code 1 keeps the bubble hidden and ends the busy overlay. Codes 2, 6 and 8 show their texts.
// Code 21 shows the bubble with an empty text. Only code 2 is remembered, and only code 8 switches
// to 10 points. The overlay stays at full alpha whenever a bubble shows.
TEST_F(RegisterScreenTest, NameCheckAnswers) {
    const struct {
        std::string reply;
        std::optional<std::string> tip;  // empty: stays hidden
        bool remembered;
        double fontSize;
    } cases[] = {
        {R"({"code":1,"data":{}})", std::nullopt, false, 13},
        {R"({"code":2,"data":{}})", kTaken, true, 13},
        {R"({"code":8,"data":{}})", kBadName, false, 10},
        {R"({"code":6})", "账户不存在，请重新输入！", false, 13},
        {R"({"code":21})", "", false, 13},
    };
    for (const auto& c : cases) {
        auto controller = ZEuser_RegisterViewController::create(transport, *store);
        showOnStack(controller);
        server.answer("/index.php", ScriptedReply{.body = c.reply});
        // A registration under way loses its busy box to a successful name check.
        controller->waitProgress()->show();
        controller->checkNameToService("Player01");
        // Changes the typed name while the check is under way.
        controller->registerView()->userNameField()->setStr("SomethingElse");
        ASSERT_TRUE(answered());

        const auto& bubble = *controller->registerView()->tip();
        EXPECT_EQ(bubble.isHidden(), !c.tip) << c.reply;
        if (c.tip) {
            EXPECT_EQ(bubble.errorLabel()->text(), *c.tip) << c.reply;
        }
        EXPECT_EQ(bubble.errorLabel()->font().pointSize(), c.fontSize) << c.reply;
        // Remembered under the name that was checked, not the one typed since.
        using Names = std::map<std::string, std::string>;
        // The key is the checked name in lower case.
        const Names remembered = c.remembered ? Names{{"player01", kTaken}} : Names{};
        EXPECT_EQ(controller->erromes(), remembered) << c.reply;
        player.advance(0.3);
        EXPECT_EQ(controller->waitProgress()->alpha(), c.tip ? 1 : 0) << c.reply;
    }
}

// clearDate and setModel(1) reopen the screen as a later visit would. The remembered name survives
// that and is refused locally, with no new request.
TEST_F(RegisterScreenTest, ANameReportedTakenIsRefusedAtOnceInEveryLaterOpening) {
    server.answer("/index.php", ScriptedReply{.body = R"({"code":2,"data":{}})"});
    screen().checkNameToService("Player01");
    ASSERT_TRUE(answered());

    screen().clearDate();
    screen().setModel(1);
    EXPECT_TRUE(tip().isHidden());
    fill("player01", "abcde", "abcde");
    pressRegister();
    EXPECT_TRUE(tipShows(kTaken, *view().userNameField()));
    EXPECT_EQ(transport->requestsInFlight(), 0u);
    EXPECT_EQ(server.requestCount(), 1u);
}

// A visible bubble blocks the register button even when the fields are valid. Beginning to edit
// any field hides the bubble and unblocks the button, and the press then ends editing.
TEST_F(RegisterScreenTest, WhileTheBubbleShowsTheButtonDoesNothingUntilAFieldBeginsEditing) {
    fill("Player02", "", "");
    pressRegister();
    EXPECT_TRUE(tipShows("密码不能为空！", *view().passwordField()));

    fill("Player02", "abcde", "abcde");
    pressRegister();
    EXPECT_EQ(transport->requestsInFlight(), 0u);
    EXPECT_TRUE(tipShows("密码不能为空！", *view().passwordField()));

    player.tap(againField());
    EXPECT_TRUE(tip().isHidden());
    pressRegister();
    // Exactly one request is in flight: the registration. Focus never left the name field here, so
    // no name check was sent.
    EXPECT_EQ(transport->requestsInFlight(), 1u);
    EXPECT_FALSE(againField().isFirstResponder());
    ASSERT_TRUE(answered());
}

// Both requests go to a closed port and flash the network text, which is gone 2.3 seconds later.
TEST_F(RegisterScreenTest, ConnectionFailuresOfEitherRequestFlashTheNetworkText) {
    testing_support::ClosedPort closed;
    // The fixture's transport is replaced before screen() creates the controller, so the screen
    // uses the closed port.
    transport = transportTo(closed.url("/index.php?r=user/"));
    // The two senders run in turn on one screen, the name check first.
    for (const auto& send :
         std::vector<std::function<void()>>{[&] { screen().checkNameToService("Player01"); },
                                            [&] {
                                                fill("Player02", "abcde", "abcde");
                                                pressRegister();
                                            }}) {
        send();
        ASSERT_TRUE(answered());
        EXPECT_TRUE(overlayShows("网络异常"));
        EXPECT_EQ(overlayAlphaAfter(2.3), 0);
    }
    // Neither failure stores anything.
    EXPECT_TRUE(nothingStored());
}

// Shows a 10-point bubble on the name field, then clears the screen.
TEST_F(RegisterScreenTest, ClearingEmptiesTheFieldsAndHidesTheBubbleButKeepsItsFont) {
    fill("Player02", "abcde", "x");
    player.tap(nameField());
    tip().setFount(10);
    tip().showErrorTip("message", nameField());
    screen().clearDate();

    for (auto* field : {&nameField(), &passwordField(), &againField()})
        EXPECT_EQ(field->text(), "");
    // Clearing leaves no field as first responder.
    EXPECT_EQ(ui::Keyboard::shared().firstResponder(), nullptr);
    // Leaving the emptied name field ran its check, as leaving it always does.
    EXPECT_TRUE(tipShows("用户名不能为空！", *view().userNameField()));
    EXPECT_EQ(tip().errorLabel()->font().pointSize(), 10);
}

// The back button posts NOTF_GOBACK with no object. Separately, a tap beside the controls removes
// the keyboard and checks the empty password.
TEST_F(RegisterScreenTest, BackPostsGoBackAndATouchBesideTheControlsTakesTheKeyboardAway) {
    std::vector<std::string> heard;
    // The observer records each notification's name, marked when it carries an object.
    auto token = ns::NotificationCenter::defaultCenter().addObserver(
        "NOTF_GOBACK", nullptr, [&](const ns::Notification& notification) {
            heard.push_back(notification.name +
                            (notification.object.has_value() ? " with object" : ""));
        });
    player.tap(*view().topView()->backBtn());
    EXPECT_EQ(heard, (std::vector<std::string>{"NOTF_GOBACK"}));

    player.tap(passwordField());
    ASSERT_TRUE(passwordField().isFirstResponder());
    player.tapAt(view(), {5, 300});
    EXPECT_EQ(ui::Keyboard::shared().firstResponder(), nullptr);
    EXPECT_TRUE(tipShows("密码不能为空！", *view().passwordField()));
}

// InstallMarker::write can be repeated: the second write also succeeds and the content is
// unchanged.
TEST_F(RegisterScreenTest, TheInstallMarkerIsWrittenWholeOrReportedAsNotWritten) {
    EXPECT_FALSE(InstallMarker::exists());
    EXPECT_EQ(InstallMarker::path(), home() / "Library" / "ze_install_sign");
    EXPECT_TRUE(InstallMarker::write());
    EXPECT_TRUE(InstallMarker::write());
    EXPECT_EQ(ns::File::read(InstallMarker::path()), "ZE_INST_REPORTED");

    // Turns the marker's path into a non-empty directory so the write must fail.
    std::filesystem::remove(InstallMarker::path());
    std::filesystem::create_directories(InstallMarker::path() / "inside");
    EXPECT_FALSE(InstallMarker::write());
    // After the failed write the directory is still in place, and no ".partial" file is left
    // beside it.
    EXPECT_TRUE(std::filesystem::is_directory(InstallMarker::path()));
    EXPECT_FALSE(std::filesystem::exists(home() / "Library" / "ze_install_sign.partial"));
}

}  // namespace
