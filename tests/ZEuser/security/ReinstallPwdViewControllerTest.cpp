/*
 * Tests the new-password form of ReinstallPwdViewController: its frames per column and after the
 * status bar turns, its texts, the local refusal of entries that differ, the request it sends and
 * the answers it handles. The fixture gives its screen a verified number after pushing it. submit
 * fills both password fields, calls clickAction and waits for the answer. The request takes the
 * number given by setVerifiedPhone, not the one in the name label, and escapes the password.
 */
#include <gtest/gtest.h>

#include "libs/ZEuser/DESUserUtils.h"
#include "libs/ZEuser/security/ReinstallPwdViewController.h"
#include "tests/ZEuser/security/SecurityFormFixture.h"

namespace {

using security_testing::SecurityFormFixture;

class ReinstallPwdTest : public SecurityFormFixture {
protected:
    ReinstallPwdTest() {
        UserInfo::setUserInfoMap(nullptr);
        navigation = stackWith(screen);
        screen->setVerifiedPhone("13812345678");
    }

    ReinstallPwdView& view() const { return *screen->rpView(); }
    std::string tipText() const {
        return view().tip()->isHidden() ? "(hidden)" : view().tip()->errorLabel()->text();
    }
    bool tipIsUnder(const CustomField& field) const {
        // True only for a visible tip whose top edge sits on the field's bottom edge.
        return !view().tip()->isHidden() && view().tip()->frame().minY() == field.frame().maxY();
    }
    void submit(const std::string& password, const std::string& again, int answer) {
        reply(code(answer));
        view().passwordField()->setStr(password);
        view().passwordAgainField()->setStr(again);
        screen->clickAction();
        ASSERT_TRUE(answered());
    }

    std::shared_ptr<ReinstallPwdViewController> screen = makeScreen<ReinstallPwdViewController>();
    std::shared_ptr<ui::NavigationController> navigation;
};

// Each row lists the name label, the tip label, both password fields and the submit button.
TEST_F(ReinstallPwdTest, FramesFollowTheStatusBarOnBothDeviceClasses) {
    const std::vector<std::vector<ui::Rect>> expected{
        {{32, 87, 255, 15},
         {32, 119, 255, 15},
         {32, 147, 255, 50},
         {32, 217, 255, 50},
         {32, 390, 255, 50}},
        {{65.5, 67, 255, 15},
         {65.5, 93, 255, 15},
         {65.5, 121, 349, 43},
         {65.5, 175, 349, 43},
         {65.25, 267.5, 349.5, 37}},
        {{88, 134, 590, 26},
         {88, 206, 590, 26},
         {88, 245, 591.5, 79.5},
         {88, 353.5, 591.5, 79.5},
         {88, 794, 591.5, 79.5}},
        {{120, 134, 590, 26},
         {120, 206, 590, 26},
         {120, 245, 784, 80},
         {120, 338, 784, 80},
         {120, 498, 784, 80}},
    };
    const auto columns = fourColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(columns[i].name);
        const auto laid = laidOut<ReinstallPwdViewController>(columns[i]);
        const auto& v = *laid->rpView();
        EXPECT_EQ(framesOf({v.nameLabel(), v.tipLabel(), v.passwordField(), v.passwordAgainField(),
                            v.submitActionBtn()}),
                  expected[i]);
    }
    // Pictures chosen under a portrait status bar, frames laid out under a landscape one.
    useDevice(ui::UserInterfaceIdiom::Phone, ui::InterfaceOrientation::Portrait);
    auto turned = makeScreen<ReinstallPwdViewController>();
    // The status bar turns only after the screen exists.
    ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::LandscapeLeft);
    turned->view()->setFrame(ui::Rect(0, 0, 480, 320));
    turned->view()->layoutIfNeeded();
    EXPECT_EQ(turned->rpView()->passwordField()->frame(), ui::Rect(65.5, 121, 349, 43));
    EXPECT_EQ(pictureName(turned->rpView()->passwordField()->bgimage()->image()),
              "ZE_userImg.bundle/inputBg.png");
}

TEST_F(ReinstallPwdTest, TextsOfTheForm) {
    EXPECT_EQ(view().nameLabel()->text(), "手机号:13812345678");
    EXPECT_EQ(view().tipLabel()->text(), "重置密码");
    EXPECT_EQ(view().passwordField()->textField()->placeholder(), "请输入新密码");
    EXPECT_EQ(view().passwordAgainField()->textField()->placeholder(), "请确认密码");
    // The second password field hides what is typed.
    EXPECT_TRUE(view().passwordAgainField()->textField()->isSecureTextEntry());
    EXPECT_EQ(view().submitActionBtn()->currentTitle(), "确 定");
    EXPECT_EQ(makeScreen<ReinstallPwdViewController>()->rpView()->nameLabel()->text(), "手机号码:");
}

TEST_F(ReinstallPwdTest, DifferentEntriesOrNoVerifiedNumberSendNothing) {
    view().passwordField()->setStr("abcde");
    view().passwordAgainField()->setStr("abcdf");
    screen->clickAction();
    // The entries differ only in their last letter, and the tip appears under the second field.
    EXPECT_EQ(tipText(), "两次密码不一致");
    EXPECT_TRUE(tipIsUnder(*view().passwordAgainField()));

    // This screen never gets a verified number, so clickAction sends nothing. That is checked
    // after one turn of the run loop.
    const auto unverified = makeScreen<ReinstallPwdViewController>();
    unverified->clickAction();
    ns::RunLoop::main().runOnce(0);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(ReinstallPwdTest, SendsTheVerifiedNumberAndTheEscapedPassword) {
    // The label is rewritten to show that the request ignores it.
    view().nameLabel()->setText("手机号:19999999999");
    // "a b&c" is sent as a%20b%26c, with the space escaped as %20 and '&' as %26. With no channel
    // user, the expected text uses "?".
    submit("a b&c", "a b&c", 1);
    EXPECT_EQ(sent(), std::vector<std::string>{"getbackuserpassword act=2&channel_name=" +
                                               DESUserUtils::getChannelUser().value_or("?") +
                                               "&current_app_id=" + appId() + "&idfa=" + idfa() +
                                               "&mac=" + mac() +
                                               "&new_password=a%20b%26c&phone_num=13812345678"
                                               "&ver=7"});
}

TEST_F(ReinstallPwdTest, Answers) {
    struct Case {
        int code;
        const char* tip;
        const char* flash;
        bool timeout;
    };
    // Code 5 shows a tip under the first password field, code 10 only flashes, and code 3 only
    // posts NOTF_TIMEOUT.
    const Case cases[] = {
        {5, "新密码同旧密码一样！", "", false},
        {10, "(hidden)", "密码不能含有空格，且长度为5-20位", false},
        {3, "(hidden)", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        facade.posted.clear();
        // The screen is reused, so the tip that code 5 left would otherwise still show in the next
        // case.
        view().tip()->clearTip();
        submit("abcde", "abcde", c.code);
        EXPECT_EQ(tipText(), c.tip);
        if (!view().tip()->isHidden()) {
            EXPECT_TRUE(tipIsUnder(*view().passwordField()));
        }
        EXPECT_EQ(flashText(*screen->waitProgress()), c.flash);
        EXPECT_EQ(posted(), c.timeout ? std::vector<std::string>{"NOTF_TIMEOUT"}
                                      : std::vector<std::string>{});
        player.advance(2.3);
    }
}

TEST_F(ReinstallPwdTest, SuccessKeepsTheTextsAndItsConfirmationReturnsToTheRoot) {
    submit("abcde", "abcde", 1);
    // Success keeps both entries and shows a prompt whose confirmation returns to the root with
    // animation, unlike the user-name screen.
    EXPECT_EQ(view().mandatoryTip()->titleLabel()->text(), "密码修改成功！");
    EXPECT_FALSE(view().mandatoryTip()->isHidden());
    EXPECT_EQ(view().passwordField()->getStr(), "abcde");
    view().mandatoryTip()->popToContro();
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_EQ(navigation->lastTransitionAnimation(), ui::Animated::Yes);
}

}  // namespace
