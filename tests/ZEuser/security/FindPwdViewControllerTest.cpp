/*
 * Tests the password-recovery form that FindPwdViewController drives through SecurityFormFixture:
 * its frames per layout column, its texts, the checks it makes before sending, the two requests it
 * sends (asking for a code, then checking it) and how it reacts to each answer code. Each test
 * starts from a screen pushed on a navigation stack with the account map cleared. A test queues a
 * canned answer with reply(code(n)), drives the screen through its actions or the fixture's
 * player, and waits with answered() before it reads the tip, the prompt, the overlay flash and
 * what was posted.
 */
#include <gtest/gtest.h>

#include "libs/ZEuser/security/FindPwdViewController.h"
#include "tests/ZEuser/security/SecurityFormFixture.h"

namespace {

using security_testing::SecurityFormFixture;

// Each helper returns the form's visible state as a plain string or flag, so that table-driven
// cases can compare rows with EXPECT_EQ.
class FindPwdTest : public SecurityFormFixture {
protected:
    FindPwdTest() {
        // Member initializers run before the constructor body, so the screen member already exists
        // when the account map is cleared here.
        UserInfo::setUserInfoMap(nullptr);
        // The stack is kept so that tests can check which controller ends up on top after a
        // successful check.
        navigation = stackWith(screen);
    }

    FindPwdView& view() const { return *screen->findPwdView(); }
    std::string tipText() const {
        // A hidden tip gives the sentinel "(hidden)" instead of its label text, so a case can tell
        // a hidden tip apart from one showing an empty text.
        return view().tip()->isHidden() ? "(hidden)" : view().tip()->errorLabel()->text();
    }
    bool tipIsUnder(const CustomField& field) const {
        // This is true only when the tip shows and its top edge lies exactly on the field's bottom
        // edge. For example, a phone field at y 100 with height 50 needs the tip at minY 150.
        return !view().tip()->isHidden() && view().tip()->frame().minY() == field.frame().maxY();
    }
    std::string promptText() const {
        // Unlike tipText, a hidden prompt gives "", so cases that expect no prompt write an empty
        // string.
        return view().mandatoryTip()->isHidden() ? "" : view().mandatoryTip()->titleLabel()->text();
    }
    void typeNumberAndCode(const std::string& phone, const std::string& code) {
        view().phoneNumberField()->setStr(phone);
        view().testCodeField()->setStr(code);
    }
    // The answer is queued before nextAction sends the request. ASSERT_TRUE in a void helper
    // returns from the helper only, and the calling test carries on after a failure.
    void check(int answer) {
        reply(code(answer));
        typeNumberAndCode("13812345678", "482913");
        screen->nextAction();
        ASSERT_TRUE(answered());
    }
    // Same as check, but for the code request, which needs only the phone number.
    void askForCode(int answer) {
        reply(code(answer));
        view().phoneNumberField()->setStr("13812345678");
        screen->getCodeAction();
        ASSERT_TRUE(answered());
    }

    // AnswersAlikeForBothRequests replaces this screen with a fresh one for each case, while the
    // stack keeps the first one.
    std::shared_ptr<FindPwdViewController> screen = makeScreen<FindPwdViewController>();
    std::shared_ptr<ui::NavigationController> navigation;
};

// Each column lays out its own screen through laidOut, so the fixture's screen is not used. Each
// row lists the phone field, the code button, the code field and the next button, in that order.
TEST_F(FindPwdTest, FramesAndTheCodeButtonFontPerColumn) {
    const std::vector<std::vector<ui::Rect>> expected{
        {{32, 100, 255, 50}, {149, 154, 138, 31}, {32, 189, 255, 50}, {32, 390, 255, 50}},
        {{65, 75, 349, 43}, {301.5, 78.5, 109.5, 36}, {65, 129, 349, 43}, {65, 267.5, 349.5, 37}},
        {{88, 231.5, 591.5, 79.5},
         {469, 235.5, 205.5, 72},
         {88, 340, 591.5, 79.5},
         {88, 794, 591.5, 79.5}},
        {{120, 158, 784, 80}, {693.5, 162, 205.5, 72}, {120, 267, 784, 80}, {120, 605, 784, 80}},
    };
    // These are the code button's title point sizes, in the order that fourColumns() returns the
    // columns.
    const double fonts[] = {13, 12, 23, 23};
    const auto columns = fourColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(columns[i].name);
        const auto laid = laidOut<FindPwdViewController>(columns[i]);
        const auto& v = *laid->findPwdView();
        EXPECT_EQ(framesOf({v.phoneNumberField(), v.sendVerificationCodeBtn(), v.testCodeField(),
                            v.nextBtn()}),
                  expected[i]);
        EXPECT_EQ(v.sendVerificationCodeBtn()->titleLabel()->font().pointSize(), fonts[i]);
    }
}

TEST_F(FindPwdTest, TextsOfTheForm) {
    EXPECT_EQ(view().phoneNumberField()->textField()->placeholder(), "请输入绑定的手机号");
    EXPECT_EQ(view().phoneNumberField()->textField()->tag(), 20);
    EXPECT_EQ(view().testCodeField()->textField()->placeholder(), "输入短信验证信息");
    EXPECT_EQ(view().testCodeField()->textField()->tag(), 10);
    EXPECT_EQ(view().sendVerificationCodeBtn()->currentTitle(), "点击获取验证码");
    EXPECT_EQ(view().nextBtn()->currentTitle(), "下一步");
    // The player refuses a typed space in the phone field, yet accepts a paste containing a space
    // into the code field, as the two boolean results show.
    EXPECT_FALSE(player.type(*view().phoneNumberField()->textField(), " "));
    EXPECT_TRUE(player.paste(*view().testCodeField()->textField(), "4 2"));
}

TEST_F(FindPwdTest, LocalChecksShowTheirTipAndSendNothing) {
    struct Case {
        const char* phone;
        const char* code;
        bool next;  // else ask for a code
        const char* tip;
        bool underCodeField;
    };
    // A code request with an empty number gets the format tip, while next with an empty number
    // gets a separate empty tip. Eleven full-width digits are refused like a wrong number. A code
    // containing a letter, or '&' and '=', gets the tip under the code field.
    const Case cases[] = {
        {"", "", false, "手机号码格式不正确", false},
        {"1381234567", "", false, "手机号码格式不正确", false},
        {"23812345678", "", false, "手机号码格式不正确", false},
        {"１３８１２３４５６７８", "", false, "手机号码格式不正确", false},
        {"", "", true, "手机号码不能为空", false},
        {"13812345678", "", true, "请输入验证码", true},
        {"138", "482913", true, "手机号码格式不正确", false},
        {"13812345678", "48a913", true, "请输入正确的验证码！", true},
        {"13812345678", "4&act=9", true, "请输入正确的验证码！", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.phone) + " / " + c.code);
        // Both fields are set in every case, so nothing carries over from the case before.
        typeNumberAndCode(c.phone, c.code);
        c.next ? screen->nextAction() : screen->getCodeAction();
        EXPECT_EQ(tipText(), c.tip);
        EXPECT_TRUE(
            tipIsUnder(c.underCodeField ? *view().testCodeField() : *view().phoneNumberField()));
    }
    // The run loop turns once so that any request queued for later would reach the server before
    // it is counted.
    ns::RunLoop::main().runOnce(0);
    EXPECT_EQ(server.requestCount(), 0u);

    // Leaving a field: three digits in the phone field, then an empty code field.
    view().tip()->clearTip();
    // On leaving the field, three digits give a different phone tip from the format tip that the
    // actions show.
    typeNumberAndCode("138", "");
    player.tap(*view().phoneNumberField()->textField());
    // Giving up the responder runs the check for the field that was tapped last.
    screen->removeTextFieldResponder();
    EXPECT_EQ(tipText(), "手机号码不正确");
    player.tap(*view().testCodeField()->textField());
    screen->removeTextFieldResponder();
    EXPECT_EQ(tipText(), "验证码不能为空");
}

// Both sent texts list their keys in alphabetical order. Only the code request carries
// current_app_id, and only the check carries verify_code.
TEST_F(FindPwdTest, ThePlainTextsOfBothRequests) {
    askForCode(1);
    check(1);
    const std::string device = "idfa=" + idfa() + "&mac=" + mac();
    EXPECT_EQ(sent(),
              (std::vector<std::string>{"SendPhoneVerifyCode act=2&current_app_id=" + appId() +
                                            "&" + device + "&phone_num=13812345678&ver=7",
                                        "verifyphoneverifycode act=2&" + device +
                                            "&phone_num=13812345678&ver=7&verify_code=482913"}));
}

TEST_F(FindPwdTest, ACodeSentShows179AtOnceAndNamesTheNumber) {
    reply(code(1));
    view().phoneNumberField()->setStr("13812345678");
    screen->getCodeAction();
    // The overlay title is read before answered(), while the request is still open.
    EXPECT_EQ(screen->waitProgress()->titleLabel()->text(), "发送中...");
    ASSERT_TRUE(answered());
    EXPECT_FALSE(isShowing(*screen->waitProgress()));
    EXPECT_EQ(promptText(), "验证码已发送至手机号13812345678，三分钟内有效，请注意查看！");
    EXPECT_EQ(view().sendVerificationCodeBtn()->currentTitle(), "验证码已发送(179s)");
    // While the countdown runs, the code button takes no touches and the phone field is disabled.
    EXPECT_FALSE(view().sendVerificationCodeBtn()->isUserInteractionEnabled());
    EXPECT_FALSE(view().phoneNumberField()->textField()->isEnabled());
    player.advance(1);
    EXPECT_EQ(view().sendVerificationCodeBtn()->currentTitle(), "验证码已发送(178s)");
}

TEST_F(FindPwdTest, AnswersAlikeForBothRequests) {
    struct Case {
        int code;
        const char* tip;
        bool tipUnderCode;
        const char* prompt;
        const char* flash;
        bool timeout;
    };
    // Codes 13, 11 and 18 show a tip and flash the same text. Code 17 shows a prompt instead of a
    // tip. Code 0 only flashes. Code 3 shows nothing and posts NOTF_TIMEOUT.
    const Case cases[] = {
        {13, "该手机号码没有绑定过帐号", false, "", "该手机号码没有绑定过帐号", false},
        {11, "请输入正确的验证码！", true, "", "请输入正确的验证码！", false},
        {18, "验证码无效，请重新发送！", true, "", "验证码无效，请重新发送！", false},
        {17, "(hidden)", false, "您的操作太频繁", "您的操作太频繁", false},
        {0, "(hidden)", false, "", "服务器错误！", false},
        {3, "(hidden)", false, "", "", true},
    };
    for (const bool checking : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(checking ? "checkCode " : "getCode ") +
                         std::to_string(c.code));
            // A fresh screen per case keeps a tip, prompt or countdown left by one case from being
            // read in the next.
            screen = makeScreen<FindPwdViewController>();
            facade.posted.clear();
            checking ? check(c.code) : askForCode(c.code);
            EXPECT_EQ(tipText(), c.tip);
            // The tip's position is checked only when it shows.
            if (!view().tip()->isHidden()) {
                EXPECT_TRUE(tipIsUnder(c.tipUnderCode ? *view().testCodeField()
                                                      : *view().phoneNumberField()));
            }
            EXPECT_EQ(promptText(), c.prompt);
            EXPECT_EQ(flashText(*screen->waitProgress()), c.flash);
            EXPECT_EQ(posted(), c.timeout ? std::vector<std::string>{"NOTF_TIMEOUT"}
                                          : std::vector<std::string>{});
            // None of these answers starts the countdown, whichever request was sent.
            EXPECT_FALSE(screen->countdown().isContinue());
        }
    }
    // The last posting comes from the code-3 case of the check pass, and its object is an empty
    // JSON object.
    EXPECT_EQ(facade.posted.back().object, nlohmann::json::object());
}

TEST_F(FindPwdTest, TheNewPasswordScreenGetsTheNumberThatWasChecked) {
    reply(code(1));
    typeNumberAndCode("13812345678", "482913");
    screen->nextAction();
    // The check's overlay title differs from the one that the code request shows.
    EXPECT_EQ(screen->waitProgress()->titleLabel()->text(), "请求中...");
    // Edited while the check is in flight: the number checked is the one that counts.
    view().phoneNumberField()->setStr("13900000000");
    ASSERT_TRUE(answered());
    const auto next = screen->rpvc();
    EXPECT_EQ(navigation->topViewController(), next);
    EXPECT_EQ(next->verifiedPhone(), "13812345678");
    EXPECT_EQ(next->rpView()->nameLabel()->text(), "手机号:13812345678");
    EXPECT_FALSE(isShowing(*screen->waitProgress()));

    // Accepted again while the new-password screen shows: refused by the stack, no crash.
    check(1);
    // Three controllers: the root, this screen and the new-password screen. The second acceptance
    // pushes nothing more.
    EXPECT_EQ(navigation->viewControllers().size(), 3u);
    EXPECT_EQ(navigation->topViewController(), next);
}

}  // namespace
