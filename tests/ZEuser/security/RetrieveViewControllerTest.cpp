/*
 * Tests RetrieveViewController, the hub whose entries push the user-name and password recovery
 * screens, and the whole password recovery path from the hub back to the stack's root. Every test
 * runs with the application launched on a 480 by 320 window delegate. pushedHub makes a hub that
 * uses the fixture's transport, pushes it on a new stack and lays it out at x −20. The hub's child
 * screens are the same objects on every visit, so later tests can check which state survives
 * leaving and coming back.
 */
#include <gtest/gtest.h>

#include "libs/ZEuser/DESUserUtils.h"
#include "libs/ZEuser/security/RetrieveViewController.h"
#include "tests/ZEuser/security/SecurityFormFixture.h"
#include "tests/support/FramesAtPush.h"

namespace {

using security_testing::SecurityFormFixture;
using security_testing::WindowDelegate;

class RetrieveTest : public SecurityFormFixture {
protected:
    RetrieveTest() {
        UserInfo::setUserInfoMap(nullptr);
        ui::Application::shared().launch(
            std::make_shared<WindowDelegate>(ui::Rect(0, 0, 480, 320)));
    }

    // The hub on a stack whose root stands for the sign-in screen.
    std::shared_ptr<RetrieveViewController> pushedHub() {
        // The hub is made directly rather than through makeScreen, so its request sender is set
        // here by hand.
        auto hub = std::make_shared<RetrieveViewController>();
        hub->setRequestSender(transport);
        navigation = stackWith(hub);
        // Laid out at x −20 after the push, so the hub's own frame is not the stack's bounds.
        hub->view()->setFrame(ui::Rect(-20, 0, 480, 320));
        hub->view()->layoutIfNeeded();
        return hub;
    }

    std::shared_ptr<ui::NavigationController> navigation;
};

// Lays out a bare RetrieveView per column after useDevice, with no controller involved.
TEST_F(RetrieveTest, FramesPerDeviceAndStatusBar) {
    struct Expected {
        ui::Rect bar;
        ui::Rect panel;
        ui::Rect accountEntry;
        ui::Rect divider;
        ui::Rect passwordEntry;
        ui::Rect icon;
        double captionY;
        double captionHeight;
    };
    const Expected expected[] = {
        {{0, 0, 320, 62},
         {32.5, 122, 255, 120},
         {0, 0, 127.25, 120},
         {127.5, 12.5, 0.5, 95},
         {127.75, 0, 127.25, 120},
         {34, 22.5, 56, 56},
         91,
         13},
        {{0, 0, 480, 62},
         {112.5, 92, 255, 120},
         {0, 0, 127.25, 120},
         {127.5, 12.5, 0.5, 95},
         {127.75, 0, 127.25, 120},
         {34, 22.5, 56, 56},
         91,
         13},
        {{0, 0, 768, 100},
         {139.5, 275.5, 489, 200},
         {0, 0, 244, 200},
         {244.5, 24.5, 1, 151},
         {245, 0, 244, 200},
         {64, 27, 117, 117},
         154,
         30},
        {{0, 0, 1024, 100},
         {267.5, 198, 489, 200},
         {0, 0, 244, 200},
         {244.5, 24.5, 1, 151},
         {245, 0, 244, 200},
         {64, 27, 117, 117},
         154,
         30},
    };
    const auto columns = fourColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(columns[i].name);
        useDevice(columns[i].idiom, columns[i].orientation);
        RetrieveView view;
        view.setFrame(ui::Rect({0, 0}, columns[i].size));
        view.layoutIfNeeded();
        const auto& e = expected[i];
        EXPECT_EQ(view.topView()->frame(), e.bar);
        EXPECT_EQ(view.bgImg()->frame(), e.panel);
        EXPECT_EQ(view.retrieveUserName()->frame(), e.accountEntry);
        EXPECT_EQ(view.lineImg()->frame(), e.divider);
        EXPECT_EQ(view.retrievePassword()->frame(), e.passwordEntry);
        EXPECT_EQ(view.changePwdIcon()->frame(), e.icon);
        EXPECT_EQ(view.bindingIcon()->frame(), e.icon);
        // Both captions as wide as "找回账户" needs, centred in their entries.
        const double lw = view.changePwdLabel()->frame().width();
        EXPECT_GT(lw, 0);
        // For example, in column 0 an entry is 127.25 wide, so a caption 60 wide would start at x
        // 33.625.
        const ui::Rect caption((e.accountEntry.width() - lw) / 2, e.captionY, lw, e.captionHeight);
        EXPECT_EQ(view.changePwdLabel()->frame(), caption);
        EXPECT_EQ(view.bindingLabel()->frame(), caption);
        EXPECT_EQ(view.unsubscribeBtn()->frame(), ui::Rect());
    }
}

TEST_F(RetrieveTest, TextsAndBack) {
    const auto hub = pushedHub();
    const auto& view = *hub->retrieveView();
    EXPECT_EQ(view.changePwdLabel()->text(), "找回账户");
    EXPECT_EQ(view.bindingLabel()->text(), "找回密码");
    EXPECT_EQ(view.unsubscribeBtn()->currentTitle(), "注销当前用户");
    player.tap(*view.topView()->backBtn());
    // Back is seen here only as a single NOTF_GOBACK posting.
    EXPECT_EQ(posted(), std::vector<std::string>{"NOTF_GOBACK"});
}

TEST_F(RetrieveTest, TapsOnTheEntriesPushTheirScreensSizedByTheWindowRoot) {
    // pushedFrame is static and can be read before any hub exists.
    EXPECT_EQ(RetrieveViewController::pushedFrame(), ui::Rect(-20, 0, 440, 280));
    const auto hub = pushedHub();
    const auto& view = *hub->retrieveView();
    // The delegate records the frame that each pushed controller's view had when it was pushed.
    auto atPush = std::make_shared<testing_support::FramesAtPush>();
    navigation->setDelegate(atPush);
    // The stack shows each on its whole bounds, whatever frame the hub gave it.
    const ui::Rect stackBounds = navigation->view()->bounds();

    hub->findNameVc()->findNameView()->phoneNumberField()->setStr("13800000000");
    player.tap(*view.changePwdIcon());
    EXPECT_EQ(navigation->topViewController(), hub->findNameVc());
    EXPECT_EQ(hub->findNameVc()->view()->frame(), stackBounds);
    EXPECT_EQ(hub->findNameVc()->findNameView()->phoneNumberField()->getStr(), "");
    EXPECT_EQ(navigation->lastTransitionAnimation(), ui::Animated::Yes);

    navigation->popViewController(ui::Animated::No);
    // The caption label leads to the password screen just as the entry does.
    player.tap(*view.bindingLabel());
    EXPECT_EQ(navigation->topViewController(), hub->findPwdVc());
    EXPECT_EQ(hub->findPwdVc()->view()->frame(), stackBounds);
    // Both pushed with the frame the hub gives them (the pop in between uncovered the hub).
    ASSERT_EQ(atPush->frames.size(), 3u);
    EXPECT_EQ(atPush->frames.front(), ui::Rect(-20, 0, 440, 280));
    EXPECT_EQ(atPush->frames.back(), ui::Rect(-20, 0, 440, 280));
}

TEST_F(RetrieveTest, ComingBackKeepsTheNumberAndTheCountdownAndEmptiesTheCode) {
    const auto hub = pushedHub();
    player.tap(*hub->retrieveView()->retrievePassword());
    auto& findPwd = *hub->findPwdVc()->findPwdView();
    reply(code(1));
    player.type(*findPwd.phoneNumberField()->textField(), "13812345678");
    player.tap(*findPwd.sendVerificationCodeBtn());
    ASSERT_TRUE(answered());
    // Confirming the prompt here leaves the password screen on top, so the code can still be
    // typed.
    findPwd.mandatoryTip()->popToContro();
    player.type(*findPwd.testCodeField()->textField(), "482913");
    navigation->popViewController(ui::Animated::No);
    // Ten seconds while on the hub take the countdown from 179 s to 169 s, so it keeps running
    // after the screen leaves the stack.
    player.advance(10);

    player.tap(*hub->retrieveView()->retrievePassword());
    // Coming back empties the code but keeps the number and the running countdown.
    EXPECT_EQ(findPwd.testCodeField()->getStr(), "");
    EXPECT_EQ(findPwd.phoneNumberField()->getStr(), "13812345678");
    EXPECT_EQ(findPwd.sendVerificationCodeBtn()->currentTitle(), "验证码已发送(169s)");
}

// Hub, password recovery, new password, and "确 定" back at the sign-in screen; the next visit
// finds both passwords emptied.
TEST_F(RetrieveTest, PasswordRecoveryEndsBackAtTheRoot) {
    const auto hub = pushedHub();
    player.tap(*hub->retrieveView()->retrievePassword());
    auto& findPwd = *hub->findPwdVc()->findPwdView();
    reply(code(1));
    player.type(*findPwd.phoneNumberField()->textField(), "13812345678");
    player.tap(*findPwd.sendVerificationCodeBtn());
    ASSERT_TRUE(answered());
    findPwd.mandatoryTip()->popToContro();
    player.type(*findPwd.testCodeField()->textField(), "482913");
    player.tap(*findPwd.nextBtn());
    ASSERT_TRUE(answered());

    // rpvc() is the new-password screen that the successful check pushed.
    const auto reset = hub->findPwdVc()->rpvc();
    ASSERT_EQ(navigation->topViewController(), reset);
    auto& resetView = *reset->rpView();
    EXPECT_EQ(resetView.nameLabel()->text(), "手机号:13812345678");
    player.type(*resetView.passwordField()->textField(), "n3wpass");
    player.type(*resetView.passwordAgainField()->textField(), "n3wpass");
    player.tap(*resetView.submitActionBtn());
    ASSERT_TRUE(answered());
    EXPECT_EQ(resetView.mandatoryTip()->titleLabel()->text(), "密码修改成功！");
    // The prompt's button returns to the root of the stack.
    player.tap(*resetView.mandatoryTip()->btnAll());
    EXPECT_EQ(navigation->topViewController(), root);
    // The last request sent is the new password, for the number that was checked.
    EXPECT_EQ(
        sent().back(),
        "getbackuserpassword act=2&channel_name=" + DESUserUtils::getChannelUser().value_or("?") +
            "&current_app_id=" + appId() + "&idfa=" + idfa() + "&mac=" + mac() +
            "&new_password=n3wpass&phone_num=13812345678&ver=7");

    // The same hub is pushed again on the same stack.
    navigation->pushViewController(hub, ui::Animated::No);
    player.tap(*hub->retrieveView()->retrievePassword());
    player.tap(*findPwd.nextBtn());
    // Next gives the empty-code tip instead of a phone tip, so the number is still valid and only
    // the code was emptied.
    EXPECT_EQ(findPwd.tip()->errorLabel()->text(), "请输入验证码");
}

}  // namespace
