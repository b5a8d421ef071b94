/*
 * Tests RootViewController as the receiver of payment results and as the view that turns for the
 * card screen. After launch it is the facade's delegate, and each way a result can arrive maps its
 * code or fields to one of the fixed alerts, or to none. userBehavior with 1, 2 or 3 keeps the
 * root view's turn, 0 sets it upright and stops autorotation, and a later card result turns it
 * again according to the status bar orientation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "libs/ZEpay/ZE_PaySDK.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/Screen.h"
#include "tests/app/ShellTest.h"

namespace {

using Dictionary = std::map<std::string, std::string>;
using Alerts = std::vector<ShownAlert>;

// Title, optional message and button titles of each expected alert.
const ShownAlert kPaid{"充值成功", "祝您玩得尽兴！", {"知道了"}};
const ShownAlert kFailed{"充值失败", std::nullopt, {"知道了"}};
const ShownAlert kAbnormal{"提示", "支付异常", {"知道了"}};
const ShownAlert kPending{"提示", "等待支付结果", {"知道了"}};

TEST_F(ShellTest, RootIsThePaymentDelegateWhileItsViewIsLoaded) {
    launch();
    EXPECT_EQ(ZE_PaySDK::instance()->ze_delegate(), root());
    EXPECT_EQ(root()->supportedInterfaceOrientations(), game()->supportedInterfaceOrientations());
}

TEST_F(ShellTest, EachPaymentResultShowsItsAlert) {
    launch();
    struct ResultCase {
        const char* name;
        std::function<void(RootViewController&)> report;
        Alerts alerts;
    };
    // checkResult shows an alert only for -1, 0, 1 and 2. payStateClick counts anything but select
    // "success" as a failure. unionpayResult pays on code "1", and on failure uses a non-empty
    // resultStr as the message, else the plain failure alert.
    const std::vector<ResultCase> cases = {
        {"check 0", [](auto& r) { r.checkResult(0); }, {kPaid}},
        {"check 1", [](auto& r) { r.checkResult(1); }, {kFailed}},
        {"check 2", [](auto& r) { r.checkResult(2); }, {kAbnormal}},
        {"check -1", [](auto& r) { r.checkResult(-1); }, {kPending}},
        {"check 3", [](auto& r) { r.checkResult(3); }, {}},
        {"check -2", [](auto& r) { r.checkResult(-2); }, {}},
        {"check 4001", [](auto& r) { r.checkResult(4001); }, {}},
        {"report success", [](auto& r) { r.payStateClick({{"dealseq", "d1"}, {"select", "success"}}); }, {kPaid}},
        {"report fail", [](auto& r) { r.payStateClick({{"dealseq", "d1"}, {"select", "fail"}}); }, {kFailed}},
        {"report nothing", [](auto& r) { r.payStateClick({{"dealseq", "d1"}}); }, {kFailed}},
        {"card paid", [](auto& r) { r.unionpayResult({{"code", "1"}, {"resultStr", "ok"}}); }, {kPaid}},
        {"card not paid", [](auto& r) { r.unionpayResult({{"code", "-1"}, {"resultStr", ""}}); }, {kFailed}},
        {"card not paid with text",
         [](auto& r) { r.unionpayResult({{"code", "-1"}, {"resultStr", "卡余额不足"}}); },
         {{"充值失败", "卡余额不足", {"知道了"}}}},
        {"card without code", [](auto& r) { r.unionpayResult({}); }, {kFailed}},
    };
    for (const auto& c : cases) {
        // Alerts left from the previous case are dismissed first, so each case sees only its own;
        // shown is a copy, so dismissing does not change the list being walked.
        const auto shown = ui::Application::shared().alerts();
        for (const auto& alert : shown) alert->dismissWithClickedButtonIndex(0, ui::Animated::No);
        c.report(*root());
        EXPECT_EQ(shownAlerts(), c.alerts) << c.name;
    }
}

TEST_F(ShellTest, CardScreenKeepsTheRootUprightUntilItsResultTurnsItBack) {
    launch();
    auto view = root()->view();
    const auto& applicationFrame = ui::Screen::main().applicationFrame();

    // The view is given a quarter turn first, so the test can see whether userBehavior keeps or
    // undoes it.
    view->setTransform(ui::Transform::rotation(std::numbers::pi / 2));
    const auto turnedFrame = view->frame();
    for (int behavior : {1, 2, 3}) {
        root()->userBehavior(behavior);
        EXPECT_TRUE(root()->shouldAutorotate()) << behavior;
        EXPECT_DOUBLE_EQ(view->transform().angle(), std::numbers::pi / 2) << behavior;
        EXPECT_EQ(view->frame(), turnedFrame) << behavior;
    }
    // Value 0 stops autorotation and puts the view back upright at the application frame.
    root()->userBehavior(0);
    EXPECT_FALSE(root()->shouldAutorotate());
    EXPECT_TRUE(view->transform().isIdentity());
    EXPECT_EQ(view->frame(), applicationFrame);

    // After a card result the view's bounds swap width and height, and the angle follows the
    // status bar: a quarter turn for LandscapeRight, minus a quarter turn for LandscapeLeft and
    // also for Portrait.
    const struct {
        ui::InterfaceOrientation statusBar;
        double angle;
    } turns[] = {{ui::InterfaceOrientation::LandscapeRight, std::numbers::pi / 2},
                 {ui::InterfaceOrientation::LandscapeLeft, -std::numbers::pi / 2},
                 {ui::InterfaceOrientation::Portrait, -std::numbers::pi / 2}};
    for (const auto& turn : turns) {
        // Reset before each result, so every turn starts from the upright view.
        root()->userBehavior(0);
        ui::Application::shared().setStatusBarOrientation(turn.statusBar);
        root()->unionpayResult({{"code", "-1"}, {"resultStr", ""}});
        EXPECT_TRUE(root()->shouldAutorotate());
        EXPECT_EQ(view->bounds(), ui::Rect(0, 0, applicationFrame.height(), applicationFrame.width()));
        EXPECT_DOUBLE_EQ(view->transform().angle(), turn.angle);
    }
}

}  // namespace
