/*
 * Drives the change-phone screen, which asks for the current password, verifies it with the
 * server, and on success pushes the bind-phone screen. The fixture sets the screen on a navigation
 * stack, queues each server answer with reply(code(n)) before the action that sends a request, and
 * reads what was sent through sent(). Wrong-password answers appear in the form's tip; other
 * failures flash on the wait-progress view. A full run goes from password to phone number, code
 * and success screen, whose button returns the stack to the root.
 */
#include <gtest/gtest.h>

#include "libs/ZEuser/security/BinDingSuccessViewController.h"
#include "libs/ZEuser/security/ChangeTelViewController.h"
#include "tests/ZEuser/security/SecurityFormFixture.h"

namespace {

using security_testing::SecurityFormFixture;

class ChangeTelTest : public SecurityFormFixture {
protected:
    // The screen member's initializer has already run when this body executes, so the stack can be
    // built around it.
    ChangeTelTest() { navigation = stackWith(screen); }

    ChangeTelView& view() const { return *screen->ctv(); }
    // A hidden tip reports "(hidden)", so a case can compare the visible error text and the hidden
    // state through one string.
    std::string tipText() const {
        return view().tip()->isHidden() ? "(hidden)" : view().tip()->errorLabel()->text();
    }
    // Queues the answer, fills the password and taps next, then stops the test if no request got
    // answered.
    void confirm(const std::string& password, int answer) {
        reply(code(answer));
        view().pwdField()->setStr(password);
        screen->clickNext();
        ASSERT_TRUE(answered());
    }

    std::shared_ptr<ChangeTelViewController> screen = makeScreen<ChangeTelViewController>();
    std::shared_ptr<ui::NavigationController> navigation;
};

// The expected rows follow the order of fourColumns. The first two use phone pictures and the last
// two use pad pictures. None of them may leave a mandatory tip after layout.
TEST_F(ChangeTelTest, FramesAndPicturesPerColumn) {
    struct Expected {
        std::vector<ui::Rect> frames;  // title line, name line, password, next
        std::string fieldBackground;
    };
    const std::vector<Expected> expected{
        {{{32.5, 87, 255, 15}, {32.5, 119, 255, 25}, {32.5, 164, 255, 50}, {32.5, 380, 255, 50}},
         "ZE_userImg.bundle/inputBg.png"},
        {{{65.5, 75, 349, 15}, {65.5, 110, 349, 15}, {65.5, 142, 349, 37}, {65.5, 233, 349, 37}},
         "ZE_userImg.bundle/inputBg.png"},
        {{{89, 132.5, 590, 25}, {89, 182.5, 590, 30}, {89, 237.5, 590, 80}, {89, 809, 590, 80}},
         "ZE_userImg_iPad.bundle/6.png"},
        {{{217, 132.5, 590, 25}, {217, 182.5, 590, 30}, {217, 237.5, 590, 80}, {217, 553, 590, 80}},
         "ZE_userImg_iPad.bundle/6.png"},
    };
    const auto columns = fourColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(columns[i].name);
        const auto laid = laidOut<ChangeTelViewController>(columns[i]);
        const auto& v = *laid->ctv();
        EXPECT_EQ(framesOf({v.labelTitle(), v.labelName(), v.pwdField(), v.nextAction()}),
                  expected[i].frames);
        EXPECT_EQ(pictureName(v.pwdField()->bgimage()->image()), expected[i].fieldBackground);
        EXPECT_FALSE(v.mandatoryTip());
    }
}

TEST_F(ChangeTelTest, TextsOfTheForm) {
    EXPECT_EQ(view().labelTitle()->text(), "绑定手机号码, 保证账户安全");
    EXPECT_EQ(view().pwdField()->textField()->placeholder(), "请输入密码");
    EXPECT_TRUE(view().pwdField()->textField()->isSecureTextEntry());
    EXPECT_EQ(view().nextAction()->currentTitle(), "下一步");
}

// An empty password only shows the tip. Even after one run-loop turn, no request reaches the
// server.
TEST_F(ChangeTelTest, AnEmptyPasswordIsRefusedAndBlanksAreSentEscaped) {
    screen->clickNext();
    EXPECT_EQ(tipText(), "请输入密码");
    ns::RunLoop::main().runOnce(0);
    EXPECT_EQ(server.requestCount(), 0u);

    reply(code(4));
    view().pwdField()->setStr("   ");
    EXPECT_TRUE(player.type(*view().pwdField()->textField(), " "));
    view().pwdField()->setStr("a&b= %");
    // The password goes out percent-encoded, with & as %26, = as %3D, space as %20 and % as %25.
    // The parameters appear in name order.
    screen->clickNext();
    EXPECT_EQ(screen->waitProgress()->titleLabel()->text(), "登录中...");
    EXPECT_TRUE(isShowing(*screen->waitProgress()));
    ASSERT_TRUE(answered());
    EXPECT_EQ(sent(), std::vector<std::string>{"VerifyUserPassword current_app_id=" + appId() +
                                               "&idfa=" + idfa() + "&mac=" + mac() +
                                               "&token=tok1&user_name=alice"
                                               "&user_password=a%26b%3D%20%25&ver=7"});
}

// Code 4 writes the wrong-password tip, 3 flashes the expired-session message, 0 flashes the
// server error, and 99 changes nothing visible. In every case the typed password stays and the
// screen stays on top.
TEST_F(ChangeTelTest, Answers) {
    struct Case {
        int code;
        const char* tip;
        const char* flash;
    };
    const Case cases[] = {
        {4, "密码错误，请重新输入！", ""},
        {3, "(hidden)", "用户身份过期，请重新登录！"},
        {0, "(hidden)", "服务器错误！"},
        {99, "(hidden)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        screen->ctv()->tip()->clearTip();
        confirm("secret", c.code);
        EXPECT_EQ(tipText(), c.tip);
        EXPECT_EQ(flashText(*screen->waitProgress()), c.flash);
        EXPECT_EQ(view().pwdField()->getStr(), "secret");
        player.advance(2.3);
    }
    // No notification was posted and nothing was pushed for any of the refused answers.
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(navigation->topViewController(), screen);
}

// The bind screen is one object. Accepting clears its code field and sets its name line. A second
// accept while it is on top keeps the stack at root, screen and bind, and after a pop it is pushed
// again.
TEST_F(ChangeTelTest, AcceptedTwiceInARowOpensTheOneBindScreenOnce) {
    const auto bind = screen->bandingPhoneViewController();
    bind->bpView()->testCodeField()->setStr("123");
    confirm("secret", 1);
    EXPECT_FALSE(isShowing(*screen->waitProgress()));
    EXPECT_EQ(navigation->topViewController(), bind);
    EXPECT_EQ(bind->bpView()->nameLabel()->text(), "用户名:alice");
    EXPECT_EQ(bind->bpView()->testCodeField()->getStr(), "");

    confirm("secret", 1);
    EXPECT_EQ(navigation->viewControllers().size(), 3u);
    navigation->popViewController(ui::Animated::No);
    confirm("secret", 1);
    EXPECT_EQ(navigation->topViewController(), bind);
}

// Confirm the password, bind the phone, and the success screen's button takes the stack back
// to the root and tells it the new phone entry title.
TEST_F(ChangeTelTest, ConfirmBindAndReturnToTheRoot) {
    // Clears the form, then restores the name line that the bind screen later shows.
    screen->clearData();
    view().labelName()->setText("用户名:alice");
    reply(code(1));
    player.type(*view().pwdField()->textField(), "secret");
    player.tap(*view().nextAction());
    ASSERT_TRUE(answered());

    const auto bind = screen->bandingPhoneViewController();
    ASSERT_EQ(navigation->topViewController(), bind);
    auto& bindView = *bind->bpView();
    player.type(*bindView.phoneNumberField()->textField(), "13800000000");
    player.tap(*bindView.sendVerificationCodeBtn());
    ASSERT_TRUE(answered());
    // Sending a code starts the bind screen's countdown at 180 seconds.
    EXPECT_EQ(bindView.sendVerificationCodeBtn()->currentTitle(), "验证码已发送(180s)");
    bindView.mandatoryTip()->popToContro();
    player.type(*bindView.testCodeField()->textField(), "482913");
    player.tap(*bindView.affirmBtn());
    ASSERT_TRUE(answered());

    ASSERT_EQ(navigation->topViewController(), bind->bdsVc());
    // A confirmed binding records the phone state "1" in the stored user info.
    EXPECT_EQ(UserInfo::getUserInfoText("uesr_tel_stat"), "1");
    player.tap(*bind->bdsVc()->bdView()->actionBtn());
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_EQ(root->telStates, std::vector<std::string>{"修改绑定手机"});
    // Three requests in total: the password check, the code request and the binding confirmation.
    EXPECT_EQ(sent().size(), 3u);
}

}  // namespace
