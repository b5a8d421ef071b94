/*
 * Tests ZEuser_ChangePasswordViewController and its view against the local account server. It
 * covers frames for each device, pictures fixed at creation, the local checks and their tips, and
 * the plain text inside the DES envelope. It also covers how each answer code is shown, and what a
 * success does to the account map and the saved logins. The fixture makes one laid-out screen per
 * test and types through player. fill pastes text, so blanks reach the fields. changeWithAnswer
 * scripts the reply, submits a valid change and waits for the answer. Tests that need a fresh
 * state call clearDate or replace screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/security/ZEuser_ChangePasswordViewController.h"
#include "libs/ZEuser/xDatabase/HistoryManage.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "platform/ui/NavigationController.h"
#include "tests/ZEuser/security/SecurityScreenFixture.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/ScriptedReply.h"

namespace {

using security_testing::FacadeRecorder;
using security_testing::Posted;
using security_testing::sameFrame;
using testing_support::ScriptedReply;
using ui::InterfaceOrientation;
using ui::Rect;
using ui::UserInterfaceIdiom;

// The screen member is initialised before the constructor body runs. So the screen is built while
// the account map is still the empty one from the fixture, and the map below is set afterwards.
class ChangePasswordTest : public security_testing::SecurityScreenFixture {
protected:
    ChangePasswordTest() {
        UserInfo::setUserInfoMap({{"user_name", "alice"},
                                  {"uesr_token", "tok1"},
                                  {"uesr_guid", "g1"},
                                  {"uesr_tel_stat", 1}});
    }

    // Gives the screen the fixture's transport and lays it out as the 320 x 480 phone, so fields
    // and tip have frames before any test reads them.
    std::shared_ptr<ZEuser_ChangePasswordViewController> makeScreen() {
        auto screen = SecurityViewController::make<ZEuser_ChangePasswordViewController>();
        screen->setRequestSender(transport);
        screen->view()->setFrame(Rect(0, 0, 320, 480));
        screen->view()->layoutIfNeeded();
        return screen;
    }

    // Types into the three fields (blanks would be refused, so texts with blanks are pasted).
    void fill(const std::string& old, const std::string& fresh, const std::string& again) {
        // Each paste goes to the inner text field of a CustomField. A paste, unlike typed text, is
        // not refused for holding blanks.
        const auto& view = *screen->cpView();
        player.paste(*view.oldPassword()->textField(), old);
        player.paste(*view.theNewPassword()->textField(), fresh);
        player.paste(*view.theNewAgainPassword()->textField(), again);
    }

    // Submits a valid change and waits for the server's answer to it.
    void changeWithAnswer(const std::string& body) {
        // The reply is scripted before the submit, so the first request already gets it.
        server.answer("/index.php", ScriptedReply{.body = body});
        fill("oldpass", "newpass1", "newpass1");
        screen->submit();
        // An ASSERT in a helper only returns from the helper; the calling test carries on even
        // when no answer came.
        ASSERT_TRUE(runUntilAnswered());
    }

    std::string tipText() const { return screen->cpView()->tip()->errorLabel()->text(); }
    bool tipShown() const { return !screen->cpView()->tip()->isHidden(); }
    // The tip hangs just under the field it was shown for.
    bool tipUnder(const CustomField& field) const {
        // An exact comparison of two frames in their superviews' coordinates, so it only means
        // anything while the tip and the field share a parent.
        return screen->cpView()->tip()->frame().y() == field.frame().maxY();
    }

    std::shared_ptr<ZEuser_ChangePasswordViewController> screen = makeScreen();
};

TEST_F(ChangePasswordTest, FramesFollowTheViewsOwnProportionsOnEveryDevice) {
    const struct {
        UserInterfaceIdiom idiom;
        ui::Size size;
        Rect top, label, old, fresh, again, submit;
    } cases[] = {
        {UserInterfaceIdiom::Phone,
         {320, 480},
         {0, 0, 320, 62},
         {32, 86, 200, 14},
         {32, 117, 255, 50},
         {32, 183, 255, 50},
         {32, 249, 255, 50},
         {32, 379.5, 255, 50}},
        // Fractions of a point are cut before anything is worked out.
        {UserInterfaceIdiom::Phone,
         {320.9, 480.7},
         {0, 0, 320, 62},
         {32, 86, 200, 14},
         {32, 117, 255, 50},
         {32, 183, 255, 50},
         {32, 249, 255, 50},
         {32, 379.5, 255, 50}},
        {UserInterfaceIdiom::Phone,
         {480, 320},
         {0, 0, 480, 50},
         {65, 68, 200, 14},
         {65, 87, 349, 43},
         {65, 135, 349, 43},
         {65, 183, 349, 43},
         {65, 267.5, 349.5, 37}},
        {UserInterfaceIdiom::Pad,
         {768, 1024},
         {0, 0, 768, 100},
         {88, 164, 300, 30},
         {88, 211, 591.5, 79.5},
         {88, 319.5, 591.5, 79.5},
         {88, 428, 591.5, 79.5},
         {88, 794.5, 591.5, 79.5}},
        {UserInterfaceIdiom::Pad,
         {1024, 768},
         {0, 0, 1024, 100},
         {120, 124, 300, 30},
         {120, 171, 784, 80},
         {120, 267, 784, 80},
         {120, 363, 784, 80},
         {120, 605, 784, 80}},
    };
    // Every case uses a portrait status bar. The view's own size chooses the layout, so the 1024 x
    // 768 tablet gets the wide layout anyway. On the phone each field is 50 high and the next one
    // starts 66 lower, leaving a 16-point gap.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size.width << " x " << c.size.height);
        useDevice(c.idiom, InterfaceOrientation::Portrait);
        // Built inside the loop after useDevice, so it reads the case's device class when it is
        // made.
        ZEuser_ChangePasswordView view;
        view.setFrame(Rect({}, c.size));
        view.layoutIfNeeded();
        EXPECT_TRUE(sameFrame(view.topView()->frame(), c.top));
        EXPECT_TRUE(sameFrame(view.userNameLabel()->frame(), c.label));
        EXPECT_TRUE(sameFrame(view.oldPassword()->frame(), c.old));
        EXPECT_TRUE(sameFrame(view.theNewPassword()->frame(), c.fresh));
        EXPECT_TRUE(sameFrame(view.theNewAgainPassword()->frame(), c.again));
        EXPECT_TRUE(sameFrame(view.submitActionBtn()->frame(), c.submit));
        // The success prompt covers the whole view at every size.
        EXPECT_TRUE(sameFrame(view.mandatoryTip()->frame(), Rect({}, c.size)));
    }
}

TEST_F(ChangePasswordTest, PicturesKeepTheStatusBarOrientationOfCreationWhateverTheLayout) {
    const struct {
        UserInterfaceIdiom idiom;
        InterfaceOrientation atCreation;
        ui::Size laidOut;
        const char* background;
        const char* button;
        const char* icon;
    } cases[] = {
        {UserInterfaceIdiom::Phone,
         InterfaceOrientation::Portrait,
         {480, 320},
         "ZE_userImg.bundle/inputBg.png",
         "ZE_userImg.bundle/confirmBtn2.png",
         "ZE_userImg.bundle/fieldPwd.png"},
        // Upside-down is not portrait.
        {UserInterfaceIdiom::Phone,
         InterfaceOrientation::PortraitUpsideDown,
         {320, 480},
         "ZE_userImg.bundle/8.png",
         "ZE_userImg.bundle/10.png",
         "ZE_userImg.bundle/fieldPwd.png"},
        {UserInterfaceIdiom::Pad,
         InterfaceOrientation::Portrait,
         {1024, 768},
         "ZE_userImg_iPad.bundle/6.png",
         "ZE_userImg_iPad.bundle/4.png",
         "ZE_userImg_iPad.bundle/fieldPwd_iPad.png"},
        {UserInterfaceIdiom::Pad,
         InterfaceOrientation::LandscapeRight,
         {768, 1024},
         "ZE_userImg_iPad.bundle/ipadwinput.png",
         "ZE_userImg_iPad.bundle/ipadwblue.png",
         "ZE_userImg_iPad.bundle/fieldPwd_iPad.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.background);
        useDevice(c.idiom, c.atCreation);
        ZEuser_ChangePasswordView view;
        // The status bar is turned to LandscapeLeft after the view is made and before it gets a
        // frame. A picture taken from the later orientation would break the expected names.
        ui::Application::shared().setStatusBarOrientation(InterfaceOrientation::LandscapeLeft);
        view.setFrame(Rect({}, c.laidOut));
        // Each of the three password fields must use the background from creation time and, as its
        // last subview, the icon; the cast assumes that last subview is an ImageView.
        for (const auto& field : view.fields()) {
            EXPECT_EQ(pictureName(field->bgimage()->image()), c.background);
            EXPECT_EQ(
                pictureName(
                    std::static_pointer_cast<ui::ImageView>(field->subviews().back())->image()),
                c.icon);
            EXPECT_TRUE(field->textField()->isSecureTextEntry());
        }
        EXPECT_EQ(
            pictureName(view.submitActionBtn()->backgroundImageForState(ui::ControlState::Normal)),
            c.button);
    }
}

TEST_F(ChangePasswordTest, LocalChecksShowTheirTipUnderTheFieldAndSendNothing) {
    // Twenty characters is the longest new password accepted; one more is refused.
    const std::string twenty(20, 'a');
    const struct {
        const char* name;
        std::string old, fresh, again;
        std::optional<std::string> tip;  // nothing: the change is sent
        // Tags 10, 20 and 30 name the inner text fields of the current, new and repeated
        // passwords. The tip is expected under the CustomField that is the tagged field's
        // superview.
        int field;                       // tag of the field the tip hangs under
    } cases[] = {
        {"four characters", "oldpass", "abcd", "abcd", "密码长度少于5位数", 20},
        {"five characters", "oldpass", "abcde", "abcde", std::nullopt, 0},
        {"twenty characters", "oldpass", twenty, twenty, std::nullopt, 0},
        {"twenty-one characters", "oldpass", twenty + "a", twenty + "a", "密码长度大于20位数", 20},
        // Counted in characters, not bytes: five Chinese characters pass.
        {"five wide characters", "oldpass", "密码密码密", "密码密码密", std::nullopt, 0},
        {"a pasted blank", "oldpass", "new pass", "new pass", "密码不能有空格！", 20},
        {"empty current", "", "newpass", "newpass", "密码不能为空", 10},
        {"empty new", "oldpass", "", "", "新密码不能为空", 20},
        {"mismatch", "oldpass", "newpass", "newpasz", "两次密码不一致", 30},
        {"empty again", "oldpass", "newpass", "", "两次密码不一致", 30},
        // A blank in the current password is the player's to have; it is escaped when sent.
        {"pasted blank in the current", "old pass", "newpass", "newpass", std::nullopt, 0},
    };
    // One reply serves every case; each accepted change is sent and answered before the next case
    // starts.
    server.answer("/index.php", ScriptedReply{.body = R"({"code":0})"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // clearDate empties the fields and, with no field editing, hides the previous tip, so each
        // case starts clean.
        screen->clearDate();
        fill(c.old, c.fresh, c.again);
        screen->submit();
        if (c.tip) {
            // A refused change has nothing in flight straight after submit, so this check needs no
            // waiting.
            EXPECT_EQ(transport->requestsInFlight(), 0u);
            EXPECT_TRUE(tipShown());
            EXPECT_EQ(tipText(), *c.tip);
            EXPECT_TRUE(tipUnder(*std::static_pointer_cast<CustomField>(
                screen->cpView()->viewWithTag(c.field)->superview())));
        } else {
            // An accepted change is in flight straight after submit. Its answer is drained before
            // the next case submits.
            EXPECT_EQ(transport->requestsInFlight(), 1u);
            EXPECT_FALSE(tipShown());
            ASSERT_TRUE(runUntilAnswered());
        }
    }
}

TEST_F(ChangePasswordTest, ATypedBlankIsRefusedInEveryFieldWhileAPastedOneGoesIn) {
    for (const auto& field : screen->cpView()->fields()) {
        auto& inner = *field->textField();
        EXPECT_FALSE(player.type(inner, " "));
        EXPECT_TRUE(player.type(inner, "ab"));
        // Typing a blank returns false and changes nothing, while a paste holding blanks goes in
        // whole, giving "ab c d".
        EXPECT_TRUE(player.paste(inner, " c d"));
        EXPECT_EQ(inner.text(), "ab c d");
    }
}

TEST_F(ChangePasswordTest, EndingEditingChecksTheNewPasswordThenTheEndedField) {
    auto& view = *screen->cpView();
    const struct {
        const char* name;
        std::string fresh, again;
        int ended;
        std::optional<std::string> tip;
    } cases[] = {
        {"short new password, whichever field ends", "abcd", "", 10, "密码长度少于5位数"},
        {"again differs", "newpass", "newpas", 30, "两次密码不一致"},
        {"empty current", "newpass", "newpass", 10, "密码不能为空"},
        {"all well on the new field", "newpass", "", 20, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->clearDate();
        // setStr fills the fields without the keyboard, so no check runs until the tagged field
        // resigns.
        view.theNewPassword()->setStr(c.fresh);
        view.theNewAgainPassword()->setStr(c.again);
        // The cast assumes the tag names a TextField; tags 10, 20 and 30 are the inner fields.
        auto& ended = static_cast<ui::TextField&>(*view.viewWithTag(c.ended));
        ASSERT_TRUE(ended.becomeFirstResponder());
        EXPECT_FALSE(tipShown());
        // The check runs only on resign. In "empty current", clearDate has left the current field
        // empty and the new password is valid, so the check goes on to the ended field and reports
        // it.
        ASSERT_TRUE(ended.resignFirstResponder());
        EXPECT_EQ(tipShown(), c.tip.has_value());
        if (c.tip) {
            EXPECT_EQ(tipText(), *c.tip);
        }
    }
}

TEST_F(ChangePasswordTest, TheRequestCarriesTheExactPlainTextInTheEnvelope) {
    ui::Device::current().setSystemVersion("10.3");  // "ver" is its first character, no idfa
    // The app id and the MAC are read at run time and spliced into the expected texts.
    const std::string id = ns::Bundle::main().bundleIdentifier().value_or("");
    const std::string mac = UserInfo::macaddress();
    // The expected texts list their pairs in key order and percent-escape the passwords: "old
    // pw&=" becomes old%20pw%26%3D and "new&pass" becomes new%26pass.
    const struct {
        const char* name;
        nlohmann::json map;
        std::string expected;
    } cases[] = {
        {"signed in",
         {{"user_name", "alice"}, {"uesr_token", "tok1"}, {"uesr_guid", "g1"}},
         "current_app_id=" + id + "&idfa=&mac=" + mac +
             "&new_password=new%26pass&token=tok1&user_name=alice&user_password=old%20pw%26%3D&ver="
             "1"},
        // Without a token the gathering ends there: nothing after it is sent either.
        {"no token",
         {{"user_name", "alice"}},
         "idfa=&mac=" + mac +
             "&new_password=new%26pass&user_name=alice&user_password=old%20pw%26%3D"},
    };
    server.answer("/index.php", ScriptedReply{.body = R"({"code":0})"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserInfo::setUserInfoMap(c.map);
        screen->clearDate();
        // The passwords hold a blank, "&" and "=" to show the escaping. The blank is pasted, and
        // the current field accepts it.
        fill("old pw&=", "new&pass", "new&pass");
        screen->submit();
        ASSERT_TRUE(runUntilAnswered());
        // Only the last request is read: the one this case has just sent.
        const auto sent = server.requests().back();
        EXPECT_EQ(sent.target, "/index.php?r=user/ModifyUserPassword");
        // The body is the Base64 of a DES-CBC cipher under the fixture's key and IV; decrypting it
        // gives the plain text compared below.
        const auto cipher = crypto::base64Decode(sent.body);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(crypto::desCbcDecrypt(*cipher, settings.accountDesKey, settings.envelopeIv),
                  c.expected);
    }
}

TEST_F(ChangePasswordTest, AnswersShowTipsMessagesOrTheSignInExpiry) {
    // Prompt is the success dialog, Tip the tip under a field, Flash a message in the busy
    // overlay, and Timeout the sign-in-expiry notification.
    enum class Shows { Prompt, Tip, Flash, Timeout };
    const struct {
        const char* name;
        std::optional<std::string> body;  // nothing: the connection fails
        Shows shows;
        std::string text;
        int field;
    } cases[] = {
        {"1", R"({"code":1,"data":{"token":"tok2"}})", Shows::Prompt, "密码修改成功！", 0},
        {"3", R"({"code":3})", Shows::Timeout, "", 0},
        {"4", R"({"code":4})", Shows::Tip, "密码错误，请重新输入！", 10},
        {"5", R"({"code":"5"})", Shows::Tip, "新密码同旧密码一样！", 20},
        {"19", R"({"code":19})", Shows::Tip, "密码修改超时！", 20},
        {"0", R"({"code":0})", Shows::Flash, "服务器错误！", 0},
        {"no code", R"({"data":{}})", Shows::Flash, "服务器错误！", 0},
        {"not JSON", "<html>502</html>", Shows::Flash, "服务器错误！", 0},
        {"unknown code", R"({"code":77})", Shows::Flash, "", 0},
        {"failure", std::nullopt, Shows::Flash, "网络异常", 0},
    };
    // A port nothing listens on, used for the case where the connection fails.
    testing_support::ClosedPort closed;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserInfo::setUserInfoMap(
            {{"user_name", "alice"}, {"uesr_token", "tok1"}, {"uesr_guid", "g1"}});
        // Each case resets the map and makes a fresh screen, because a success replaces the map
        // and sets the screen's success flag.
        screen = makeScreen();
        if (!c.body) {
            settings.accountBaseAddress = closed.url("/index.php?r=user/");
            screen->setRequestSender(ServiceUserRequest::create(settings));
        }
        std::vector<double> overlayAtPost;
        // Records the overlay's alpha at the moment each notification arrives, to show how far it
        // had faded by then.
        FacadeRecorder facade(
            [&](const std::string&) { overlayAtPost.push_back(screen->waitProgress()->alpha()); });
        // The overlay still shows an earlier message when the answer comes.
        screen->resultFaile({net::ErrorKind::Other, "earlier"}, "changePwd");
        // One second on, the earlier message is still inside its two-second showing.
        player.advance(1);
        server.answer("/index.php", ScriptedReply{.body = c.body.value_or("")});
        fill("oldpass", "newpass", "newpass");
        // One more typed character gives the current field the keyboard. Each answer is then
        // expected to take it away.
        ASSERT_TRUE(player.type(*screen->cpView()->oldPassword()->textField(), "x"));
        screen->submit();
        ASSERT_TRUE(runUntilAnswered());
        // Every answer takes the keyboard away; a failed connection leaves it.
        EXPECT_EQ(screen->cpView()->oldPassword()->textField()->isFirstResponder(), !c.body);
        const auto& prompt = *screen->cpView()->mandatoryTip();
        // The prompt and isSuccess go together, so only the code-1 answer sets the success flag.
        EXPECT_EQ(!prompt.isHidden(), c.shows == Shows::Prompt);
        EXPECT_EQ(screen->isSuccess(), c.shows == Shows::Prompt);
        EXPECT_EQ(tipShown(), c.shows == Shows::Tip);
        switch (c.shows) {
            case Shows::Prompt:
                EXPECT_EQ(prompt.titleLabel()->text(), c.text);
                break;
            case Shows::Tip:
                EXPECT_EQ(tipText(), c.text);
                EXPECT_TRUE(tipUnder(*std::static_pointer_cast<CustomField>(
                    screen->cpView()->viewWithTag(c.field)->superview())));
                break;
            case Shows::Flash:
                // The message holds full alpha for its two seconds, and is gone 0.3 seconds later
                // once the fade ends: 2 + 0.3 seconds in all.
                EXPECT_EQ(screen->waitProgress()->mode(), CustomAlertView::kMessageMode);
                EXPECT_EQ(screen->waitProgress()->titleLabel()->text(), c.text);
                EXPECT_EQ(screen->waitProgress()->alpha(), 1);
                player.advance(2);
                player.advance(0.3);
                EXPECT_EQ(screen->waitProgress()->alpha(), 0);
                break;
            case Shows::Timeout:
                EXPECT_EQ(facade.posted,
                          (std::vector<Posted>{
                              {"NOTF_TIMEOUT", {{"uesr_guid", "g1"}, {"user_name", "alice"}}}}));
                ASSERT_EQ(overlayAtPost.size(), 1u);
                EXPECT_LT(overlayAtPost.front(), 0.05);  // already fading out when the facade hears
                // After 0.3 more seconds the fade has finished.
                player.advance(0.3);
                EXPECT_EQ(screen->waitProgress()->alpha(), 0);
                // The map is the facade's business: the screen leaves it alone.
                EXPECT_EQ(UserInfo::getUserInfoText("user_name"), "alice");
                break;
        }
        // Only the timeout answer posts anything; every other case leaves the facade silent.
        if (c.shows != Shows::Timeout) {
            EXPECT_TRUE(facade.posted.empty());
        }
    }
}

TEST_F(ChangePasswordTest, ASignInExpiryWithoutAGuidCarriesAnEmptyDictionary) {
    // The map holds a name but no guid, and the dictionary below comes out empty; the name is not
    // sent on its own.
    UserInfo::setUserInfoMap({{"user_name", "alice"}});
    FacadeRecorder facade;
    // showError is called directly with code 3, without the network.
    screen->showError(3);
    EXPECT_EQ(facade.posted, (std::vector<Posted>{{"NOTF_TIMEOUT", nlohmann::json::object()}}));
}

TEST_F(ChangePasswordTest, AnAnswerOfAnotherTagOnlyTakesTheKeyboardAway) {
    ASSERT_TRUE(player.type(*screen->cpView()->theNewPassword()->textField(), "abc"));
    FacadeRecorder facade;
    // A tag other than the change's own, "changePwd" as used above, only takes the keyboard away:
    // code 3 here posts nothing and shows no overlay.
    screen->resultSuccess(R"({"code":3})", "binDing");
    EXPECT_FALSE(screen->cpView()->theNewPassword()->textField()->isFirstResponder());
    EXPECT_TRUE(facade.posted.empty());
    EXPECT_EQ(screen->waitProgress()->alpha(), 0);
}

TEST_F(ChangePasswordTest, SuccessReplacesTheMapAndTheSavedLoginOfTheName) {
    const struct {
        const char* name;
        nlohmann::json before;
        const char* answer;
        nlohmann::json after;
        std::optional<std::string> savedToken;
    } cases[] = {
        {"with a token",
         {{"user_name", "alice"},
          {"uesr_token", "old"},
          {"uesr_guid", "g1"},
          {"uesr_tel_stat", 1},
          {"service_token_key", "k"}},
         R"({"code":1,"data":{"token":"tok2"}})",
         {{"user_name", "alice"},
          {"uesr_token", "tok2"},
          {"uesr_guid", "g1"},
          {"uesr_tel_stat", 1}},
         "tok2"},
        // Without one the gathering stops at the token: only the name is left.
        {"without a token",
         {{"user_name", "alice"},
          {"uesr_token", "old"},
          {"uesr_guid", "g1"},
          {"uesr_tel_stat", "1"}},
         R"({"code":1,"data":{}})",
         {{"user_name", "alice"}},
         "old"},
        {"freshly registered",
         {{"user_name", "alice"},
          {"uesr_token", "old"},
          {"uesr_guid", "g1"},
          {"service_token_key", "k"}},
         R"({"code":1,"data":{"token":"tok2"}})",
         {{"user_name", "alice"}, {"uesr_token", "tok2"}, {"uesr_guid", "g1"}},
         "tok2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own sandbox home, so the saved logins hold only alice and bob.
        testing_support::TemporaryFolder home;
        ns::Sandbox::shared().setHome(home.path());
        HistoryManage store;
        // Alice is saved with "7". After the change she must come out with "8", the length of
        // "newpass1" typed by changeWithAnswer.
        store.addLoginUser("alice", "7", "old");
        store.addLoginUser("bob", "6", "bobs");
        UserInfo::setUserInfoMap(c.before);
        screen->clearDate();
        changeWithAnswer(c.answer);

        // The map is rebuilt, not edited: service_token_key is gone, and the token takes the value
        // from the answer.
        EXPECT_EQ(*UserInfo::getUserInfoMap(), c.after);
        for (const auto& field : screen->cpView()->fields()) EXPECT_EQ(field->getStr(), "");
        const auto alice = store.getLoginUserPwd("alice");
        ASSERT_TRUE(alice);
        EXPECT_EQ(alice->at("pwd_length"), "8");
        // Alice's saved token is replaced only when the answer carried one; otherwise she keeps
        // "old".
        EXPECT_EQ(
            alice->count("uesr_token") ? std::optional(alice->at("uesr_token")) : std::nullopt,
            c.savedToken);
        // Another user's saved login is left as it was.
        EXPECT_EQ(store.getLoginUserPwd("bob")->at("uesr_token"), "bobs");
    }
}

TEST_F(ChangePasswordTest, TheSuccessMessageLeadsBackToTheRootOnlyAfterASuccess) {
    auto root = std::make_shared<ui::ViewController>();
    auto navigation = std::make_shared<ui::NavigationController>(root);
    navigation->view()->setFrame(Rect(0, 0, 320, 480));
    navigation->pushViewController(screen, ui::Animated::Yes);
    const auto& prompt = *screen->cpView()->mandatoryTip();

    // The prompt's close button only hides it; the flag stays for the next "确 定".
    changeWithAnswer(R"({"code":1,"data":{"token":"tok2"}})");
    // Fires the close button's action without a tap.
    prompt.btnClose()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_TRUE(prompt.isHidden());
    EXPECT_TRUE(screen->isSuccess());
    EXPECT_EQ(navigation->viewControllers().size(), 2u);

    // A second success with a new token, while the flag from the first is still set.
    changeWithAnswer(R"({"code":1,"data":{"token":"tok3"}})");
    // After a success, the prompt's main button pops back to the root with animation and clears
    // the flag.
    player.tap(*prompt.btnAll());
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(navigation->lastTransitionAnimation(), ui::Animated::Yes);
    EXPECT_FALSE(screen->isSuccess());

    // A message that was no success leaves the player on the screen.
    navigation->pushViewController(screen, ui::Animated::Yes);
    // With the flag cleared, backToClick leaves the stack as it is.
    screen->backToClick();
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

TEST_F(ChangePasswordTest, TheBackButtonPostsGoBackAndTheEntryResetEmptiesTheForm) {
    FacadeRecorder facade;
    // A short new password raises a tip first, so the test can see whether going back disturbs the
    // form.
    fill("oldpass", "abcd", "abcd");
    screen->submit();
    ASSERT_TRUE(tipShown());
    player.tap(*screen->cpView()->topView()->backBtn());
    EXPECT_EQ(facade.posted, (std::vector<Posted>{{"NOTF_GOBACK", nullptr}}));
    // Going back leaves the form as it was.
    EXPECT_EQ(screen->cpView()->oldPassword()->getStr(), "oldpass");

    // Reset while the player is still in the current-password field: the keyboard goes last,
    // so that field's end-of-editing check sees it emptied and shows its tip.
    ASSERT_TRUE(player.type(*screen->cpView()->oldPassword()->textField(), "x"));
    // The current field has the keyboard at this point, which makes its end-of-editing check run
    // after the fields are emptied.
    screen->clearDate();
    for (const auto& field : screen->cpView()->fields()) {
        EXPECT_EQ(field->getStr(), "");
        EXPECT_FALSE(field->textField()->isFirstResponder());
    }
    EXPECT_TRUE(tipShown());
    EXPECT_EQ(tipText(), "密码不能为空");
    EXPECT_TRUE(tipUnder(*screen->cpView()->oldPassword()));
    // With no field editing, as on entry from the menu, the reset hides the tip.
    screen->clearDate();
    EXPECT_FALSE(tipShown());
    // The busy overlay lies above every other subview.
    EXPECT_EQ(screen->view()->subviews().back(), screen->waitProgress());
}

}  // namespace
