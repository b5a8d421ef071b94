/*
 * Tests the user-name recovery form of FindUserNameViewController: its frames per layout column
 * and on a taller phone, its texts, which numbers it refuses locally, the one request it sends and
 * how it handles each answer code. The fixture pushes one screen on a stack after clearing the
 * account map. sendNumber queues an answer, enters a fixed valid number, sends it through click()
 * and waits for the answer.
 */
#include <gtest/gtest.h>

#include "libs/ZEuser/security/FindUserNameViewController.h"
#include "tests/ZEuser/security/SecurityFormFixture.h"

namespace {

using security_testing::SecurityFormFixture;

class FindUserNameTest : public SecurityFormFixture {
protected:
    FindUserNameTest() {
        UserInfo::setUserInfoMap(nullptr);
        navigation = stackWith(screen);
    }

    FindUserNameView& view() const { return *screen->findNameView(); }
    std::string tipText() const {
        return view().tip()->isHidden() ? "(hidden)" : view().tip()->errorLabel()->text();
    }
    std::string promptText() const {
        return view().mandatoryTip()->isHidden() ? "" : view().mandatoryTip()->titleLabel()->text();
    }
    // Uses the same number on every call, which the Answers test relies on when it checks that the
    // field still holds that number.
    void sendNumber(int answer) {
        reply(code(answer));
        view().phoneNumberField()->setStr("13812345678");
        screen->click();
        ASSERT_TRUE(answered());
    }

    std::shared_ptr<FindUserNameViewController> screen = makeScreen<FindUserNameViewController>();
    std::shared_ptr<ui::NavigationController> navigation;
};

// Each row lists the tip label, the phone field and the next button, each laid out on its own
// screen.
TEST_F(FindUserNameTest, FramesPerColumn) {
    const std::vector<std::vector<ui::Rect>> expected{
        {{32.5, 88, 255, 50}, {32.5, 155, 255, 50}, {32.5, 390, 255, 50}},
        {{65.5, 76, 349, 14}, {65.5, 120, 349, 43}, {65.5, 267.5, 349.5, 37}},
        {{88.25, 126, 590, 80}, {88.25, 251, 591.5, 79.5}, {88.25, 794, 591.5, 79.5}},
        {{120, 126, 590, 80}, {120, 251, 784, 80}, {120, 605, 784, 80}},
    };
    const auto columns = fourColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(columns[i].name);
        const auto laid = laidOut<FindUserNameViewController>(columns[i]);
        const auto& v = *laid->findNameView();
        EXPECT_EQ(framesOf({v.tipLabel(), v.phoneNumberField(), v.nextBtn()}), expected[i]);
    }
    // A tall phone off the 480-point screen keeps 60 points under its button.
    ui::Screen::main().setBounds(ui::Rect(0, 0, 320, 568));
    const auto tall = laidOut<FindUserNameViewController>(columns[0]);
    EXPECT_EQ(tall->findNameView()->nextBtn()->frame(), ui::Rect(32.5, 370, 255, 50));
}

TEST_F(FindUserNameTest, TextsOfTheForm) {
    EXPECT_EQ(view().tipLabel()->text(), "请输入绑定手机号");
    EXPECT_EQ(view().phoneNumberField()->textField()->placeholder(), "请输入手机号码");
    EXPECT_EQ(view().phoneNumberField()->textField()->tag(), 10);
    EXPECT_EQ(view().nextBtn()->currentTitle(), "下一步");
    EXPECT_FALSE(player.type(*view().phoneNumberField()->textField(), " "));
}

// An empty field gets its own tip. Anything other than exactly eleven ASCII digits starting with 1
// gets the format tip, including a leading '+', a trailing '&' and full-width digits.
TEST_F(FindUserNameTest, OnlyElevenDigitsBeginningWithOneAreSent) {
    const std::pair<const char*, const char*> refused[] = {
        {"", "手机号不能为空！"},
        {"1381234567", "请输入正确的11位手机号"},
        {"138123456789", "请输入正确的11位手机号"},
        {"+1381234567", "请输入正确的11位手机号"},
        {"23812345678", "请输入正确的11位手机号"},
        {"１３８１２３４５６７８", "请输入正确的11位手机号"},
        {"1381234567&", "请输入正确的11位手机号"},
    };
    for (const auto& [phone, tip] : refused) {
        SCOPED_TRACE(phone);
        view().phoneNumberField()->setStr(phone);
        screen->click();
        EXPECT_EQ(tipText(), tip);
    }
    // Turns the run loop once, so that a request queued for later would still be counted.
    ns::RunLoop::main().runOnce(0);
    EXPECT_EQ(server.requestCount(), 0u);

    // Leaving the empty field says so at once.
    view().tip()->clearTip();
    view().phoneNumberField()->setStr("");
    player.tap(*view().phoneNumberField()->textField());
    // Tapping the tip label moves focus out of the empty field, and the field's check runs on
    // leaving.
    player.tap(*view().tipLabel());
    EXPECT_EQ(tipText(), "手机号不能为空！");

    // Code 13 only gives the request an answer to finish on. The sent text lists its keys
    // alphabetically and carries no app id.
    sendNumber(13);
    EXPECT_EQ(sent(), std::vector<std::string>{"getbackusername act=3&idfa=" + idfa() +
                                               "&mac=" + mac() + "&phone_num=13812345678&ver=7"});
}

TEST_F(FindUserNameTest, SuccessNamesTheNumberSentAndReturnsToTheRootAtOnce) {
    reply(code(1));
    view().phoneNumberField()->setStr("13812345678");
    screen->click();
    EXPECT_EQ(screen->waitProgress()->titleLabel()->text(), "发送中...");
    // Editing after the tap does not change the prompt, which shows the number that was sent,
    // split 3-4-4 with dashes.
    view().phoneNumberField()->setStr("13900000000");
    ASSERT_TRUE(answered());
    EXPECT_FALSE(isShowing(*screen->waitProgress()));
    EXPECT_EQ(promptText(), "已将账号发送到手机号138-1234-5678上");
    // Confirming the prompt goes straight to the root without animation.
    view().mandatoryTip()->popToContro();
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_EQ(navigation->lastTransitionAnimation(), ui::Animated::No);
}

// The cases run one after another on the same screen. Codes 13 and 20 answer with a prompt, 17 and
// 0 with a flash, and 3 with only NOTF_TIMEOUT.
TEST_F(FindUserNameTest, Answers) {
    struct Case {
        int code;
        const char* prompt;
        const char* flash;
        bool timeout;
    };
    const Case cases[] = {
        {13, "该手机号码没有绑定过帐号", "", false},
        {20, "您的操作太频繁，请稍后重试!", "", false},
        {17, "", "您的操作太频繁", false},
        {0, "", "服务器错误！", false},
        {3, "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        facade.posted.clear();
        sendNumber(c.code);
        EXPECT_EQ(promptText(), c.prompt);
        EXPECT_EQ(flashText(*screen->waitProgress()), c.flash);
        EXPECT_EQ(posted(), c.timeout ? std::vector<std::string>{"NOTF_TIMEOUT"}
                                      : std::vector<std::string>{});
        // "确 定" after a refusal leaves the player here with the number.
        if (!view().mandatoryTip()->isHidden()) view().mandatoryTip()->popToContro();
        // No answer moves the player off this screen or clears the number entered.
        EXPECT_EQ(navigation->topViewController(), screen);
        EXPECT_EQ(view().phoneNumberField()->getStr(), "13812345678");
        // Moves player time on 2.3 seconds between cases, so each case starts that long after the
        // previous one's flash.
        player.advance(2.3);
    }
    // Signed out, the expired sign-in carries an empty dictionary.
    EXPECT_EQ(facade.posted.back().object, nlohmann::json::object());
}

}  // namespace
