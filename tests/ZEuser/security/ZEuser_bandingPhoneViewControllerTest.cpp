/*
 * Exercises the phone-binding screen through a shared form fixture. Each test types into the phone
 * and code fields, triggers sendCode or bindingPhone, and checks the tip, prompt, flash,
 * countdown, notifications and requests that follow. A scripted server answer is queued with
 * reply() before the action and awaited with answered(), so every helper keeps the order reply,
 * type, act, wait. Layout is checked apart from this, on freshly laid-out controllers for each of
 * the four columns. The screen sits in a navigation stack so that the push after a successful bind
 * can be seen.
 */
#include <gtest/gtest.h>

#include "libs/ZEuser/security/ZEuser_bandingPhoneViewController.h"
#include "tests/ZEuser/security/SecurityFormFixture.h"

namespace {

using security_testing::SecurityFormFixture;

class BindPhoneTest : public SecurityFormFixture {
protected:
    // The constructor body runs after every default member initializer, so screen is already built
    // when it is placed in the navigation stack.
    BindPhoneTest() { navigation = stackWith(screen); }

    // Dereferences bpView() without a check, so every test relies on the controller having created
    // its form view.
    ZEuser_bandingPhoneView& view() const { return *screen->bpView(); }
    std::string tipText() const {
        // Returns the "(hidden)" marker instead of the label text, so that a case table can
        // compare a single string whether a tip is shown or not.
        return view().tip()->isHidden() ? "(hidden)" : view().tip()->errorLabel()->text();
    }
    // The field the tip hangs under, by its frame.
    bool tipIsUnder(const CustomField& field) const {
        // Holds only when the tip is visible and its top edge equals the field's bottom edge
        // exactly. A hidden tip is therefore never "under" any field.
        return !view().tip()->isHidden() && view().tip()->frame().minY() == field.frame().maxY();
    }
    void typeNumberAndCode(const std::string& phone, const std::string& code) {
        view().phoneNumberField()->setStr(phone);
        view().testCodeField()->setStr(code);
    }
    // The code request answered with the code.
    void askForCode(int answer) {
        // The phone is filled with a valid eleven-digit number so the local checks pass and the
        // request really goes out. An ASSERT inside a void helper ends only the helper, not the
        // calling test.
        reply(SecurityFormFixture::code(answer));
        view().phoneNumberField()->setStr("13800000000");
        screen->sendCode();
        ASSERT_TRUE(answered());
    }
    void bind(int answer) {
        // Types the fixed code 482913, which is why that value appears as verify_code in the
        // plain-text request test.
        reply(SecurityFormFixture::code(answer));
        typeNumberAndCode("13800000000", "482913");
        screen->bindingPhone();
        ASSERT_TRUE(answered());
    }

    // A default member initializer; AnswersByTagAndCode replaces it with a fresh controller for
    // each case.
    std::shared_ptr<ZEuser_bandingPhoneViewController> screen =
        makeScreen<ZEuser_bandingPhoneViewController>();
    std::shared_ptr<ui::NavigationController> navigation;
};

TEST_F(BindPhoneTest, FramesAndPicturesPerColumn) {
    struct Expected {
        std::vector<ui::Rect> frames;  // title, name, phone, get code, code, bind
        std::string fieldBackground;
        std::string bindBackground;
    };
    // One entry per column, in the order fourColumns() returns them. Each frame list follows the
    // order named on the frames field.
    const std::vector<Expected> expected{
        {{{32, 87, 255, 15},
          {32, 119, 255, 15},
          {32, 147, 255, 50},
          {149, 201, 138, 31},
          {32, 236, 255, 50},
          {32, 379.5, 255, 50}},
         "ZE_userImg.bundle/inputBg.png",
         "ZE_userImg.bundle/registerBtn2.png"},
        {{{65, 69, 349, 15},
          {65, 94, 349, 17},
          {65, 118, 349, 43},
          {301.5, 121.5, 107.5, 36},
          {65, 172, 349, 37},
          {65, 267.5, 349.5, 37}},
         "ZE_userImg.bundle/8.png",
         "ZE_userImg.bundle/5.png"},
        {{{88, 132, 590, 30},
          {88, 203, 590, 30},
          {88, 246, 591.5, 79.5},
          {469, 250, 205.5, 72},
          {88, 354.5, 591.5, 79.5},
          {88, 794.5, 591.5, 79.5}},
         "ZE_userImg_iPad.bundle/6.png",
         "ZE_userImg_iPad.bundle/5.png"},
        {{{120, 132, 590, 30},
          {120, 182, 590, 30},
          {120, 225, 784, 80},
          {698.5, 229, 205.5, 72},
          {120, 319, 784, 80},
          {120, 605, 784, 80}},
         "ZE_userImg_iPad.bundle/ipadwinput.png",
         "ZE_userImg_iPad.bundle/ipadwred.png"},
    };
    const auto columns = fourColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(columns[i].name);
        const auto laid = laidOut<ZEuser_bandingPhoneViewController>(columns[i]);
        const auto& v = *laid->bpView();
        EXPECT_EQ(framesOf({v.titleLabel(), v.nameLabel(), v.phoneNumberField(),
                            v.sendVerificationCodeBtn(), v.testCodeField(), v.affirmBtn()}),
                  expected[i].frames);
        // Top bar height per column: 62, then 50, then 100 for both of the last two columns.
        EXPECT_EQ(v.topView()->frame().height(), i == 0 ? 62 : i == 1 ? 50 : 100);
        // The mandatory prompt covers the whole form view, not just one row.
        EXPECT_EQ(v.mandatoryTip()->frame(), v.bounds());
        EXPECT_EQ(pictureName(v.phoneNumberField()->bgimage()->image()),
                  expected[i].fieldBackground);
        EXPECT_EQ(pictureName(v.testCodeField()->bgimage()->image()), expected[i].fieldBackground);
        EXPECT_EQ(pictureName(v.affirmBtn()->backgroundImageForState(ui::ControlState::Normal)),
                  expected[i].bindBackground);
        // The wait progress must be the last subview, so that it is drawn above the form.
        EXPECT_EQ(laid->view()->subviews().back(), laid->waitProgress());
    }
}

TEST_F(BindPhoneTest, TextsOfTheForm) {
    EXPECT_EQ(view().titleLabel()->text(), "绑定手机号码, 保证账号安全");
    EXPECT_EQ(view().nameLabel()->text(), "");
    EXPECT_EQ(view().phoneNumberField()->textField()->placeholder(), "请输入绑定的手机号");
    EXPECT_EQ(view().phoneNumberField()->textField()->keyboardType(), ui::KeyboardType::NumberPad);
    EXPECT_EQ(view().testCodeField()->textField()->placeholder(), "输入短信验证信息");
    EXPECT_EQ(view().sendVerificationCodeBtn()->currentTitle(), "点击获取验证码");
    EXPECT_EQ(view().affirmBtn()->currentTitle(), "立即绑定");
    EXPECT_FALSE(view().topView()->backBtn()->isHidden());
    // Tapping back is expected to post exactly one NOTF_GOBACK and nothing else.
    player.tap(*view().topView()->backBtn());
    EXPECT_EQ(posted(), std::vector<std::string>{"NOTF_GOBACK"});
}

TEST_F(BindPhoneTest, LocalChecksShowTheirTipAndSendNothing) {
    struct Case {
        const char* phone;
        const char* code;
        bool bind;  // else ask for a code
        const char* tip;
        bool underCodeField;
    };
    // Phone cases cover an empty number, ten digits, a leading 2 and full-width digits. Code cases
    // cover a letter, query-like text and full-width digits. A ten-digit phone with a valid code
    // on bind gets a different tip, shown under the phone field.
    const Case cases[] = {
        {"", "", false, "请输入手机号！", false},
        {"1380000000", "", false, "请输入正确的手机号！", false},
        {"23800000000", "", false, "请输入正确的手机号！", false},
        {"１３８００００００００", "", false, "请输入正确的手机号！", false},
        {"", "", true, "请输入手机号！", false},
        {"13800000000", "", true, "请输入正确的验证码！", true},
        {"1380000000", "123456", true, "手机号码不正确", false},
        {"13800000000", "12a456", true, "请输入正确的验证码！", true},
        {"13800000000", "1&ver=9", true, "请输入正确的验证码！", true},
        {"13800000000", "１２３４５６", true, "请输入正确的验证码！", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.phone) + " / " + c.code);
        typeNumberAndCode(c.phone, c.code);
        // The same screen is reused for every case, so each action must replace the tip left by
        // the previous case.
        c.bind ? screen->bindingPhone() : screen->sendCode();
        EXPECT_EQ(tipText(), c.tip);
        EXPECT_TRUE(
            tipIsUnder(c.underCodeField ? *view().testCodeField() : *view().phoneNumberField()));
    }
    // Spins the run loop once so that any request queued by the cases would reach the server
    // before the zero count is checked.
    ns::RunLoop::main().runOnce(0);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(BindPhoneTest, ThePlainTextsOfBothRequests) {
    askForCode(1);
    bind(1);
    const std::string device = "idfa=" + idfa() + "&mac=" + mac();
    // Both plain texts list their parameters sorted by key. The token, user name and ver values
    // come from the fixture's logged-in state, and only the bind request adds verify_code.
    EXPECT_EQ(sent(), (std::vector<std::string>{
                          "SendPhoneVerifyCode act=1&current_app_id=" + appId() + "&" + device +
                              "&phone_num=13800000000&token=tok1&user_name=alice&ver=7",
                          "bindtelephone act=1&current_app_id=" + appId() + "&" + device +
                              "&phone_num=13800000000&token=tok1&user_name=alice&ver=7"
                              "&verify_code=482913"}));
}

TEST_F(BindPhoneTest, ACodeSentStartsTheCountdownAndNamesTheNumber) {
    // clearDate is called both before sending and after coming back, and it must not reset a
    // countdown that is already running.
    screen->clearDate();
    view().phoneNumberField()->setStr("13800000000");
    reply(code(1));
    screen->sendCode();
    // The progress view is shown while the request is in flight and hidden once the answer has
    // been handled.
    EXPECT_TRUE(isShowing(*screen->waitProgress()));
    EXPECT_EQ(screen->waitProgress()->titleLabel()->text(), "发送中…");
    ASSERT_TRUE(answered());
    EXPECT_FALSE(isShowing(*screen->waitProgress()));
    EXPECT_FALSE(view().mandatoryTip()->isHidden());
    EXPECT_EQ(view().mandatoryTip()->titleLabel()->text(),
              "验证码已发送至手机号13800000000，三分钟内有效，请注意查看！");
    // The countdown starts at 180 seconds. After advancing 30 seconds the title reads 150s. After
    // 150 more seconds, 180 in total, the button title is reset and the locked phone field is
    // emptied.
    EXPECT_EQ(view().sendVerificationCodeBtn()->currentTitle(), "验证码已发送(180s)");
    EXPECT_FALSE(view().phoneNumberField()->textField()->isEnabled());

    // Away and back: the countdown runs on, the number stays locked, the code is emptied.
    view().testCodeField()->setStr("111");
    player.advance(30);
    screen->clearDate();
    EXPECT_EQ(view().sendVerificationCodeBtn()->currentTitle(), "验证码已发送(150s)");
    EXPECT_EQ(view().phoneNumberField()->getStr(), "13800000000");
    EXPECT_EQ(view().testCodeField()->getStr(), "");
    player.advance(150);
    EXPECT_EQ(view().sendVerificationCodeBtn()->currentTitle(), "点击获取验证码");
    EXPECT_EQ(view().phoneNumberField()->getStr(), "");
}

TEST_F(BindPhoneTest, AnswersByTagAndCode) {
    struct Case {
        bool bind;
        int code;
        const char* tip;  // "(hidden)" when none
        bool tipUnderCode;
        const char* prompt;  // "" when none
        const char* flash;   // "" when none
        bool timeout;
    };
    // Worked example: getting a code with answer 3 hides the tip, shows no prompt or flash, and
    // posts NOTF_TIMEOUT. Answer 99 produces no visible reaction at all. Answers 11 and 18 put
    // their tip under the code field, while answer 12 puts it under the phone field.
    const Case cases[] = {
        {false, 11, "请输入正确的验证码！", true, "", "", false},
        {false, 15, "(hidden)", false, "手机短信发送失败", "手机短信发送失败", false},
        {false, 17, "(hidden)", false, "您的操作太频繁", "您的操作太频繁", false},
        {false, 12, "手机号已经绑定其他账号,换个手机号吧", false, "", "", false},
        {false, 3, "(hidden)", false, "", "", true},
        {false, 0, "(hidden)", false, "", "服务器错误！", false},
        {false, 99, "(hidden)", false, "", "", false},
        {true, 18, "验证码无效，请重新发送！", true, "", "", false},
        {true, 11, "请输入正确的验证码！", true, "", "", false},
        {true, 12, "手机号已经绑定其他账号,换个手机号吧", false, "", "", false},
        {true, 3, "(hidden)", false, "", "", true},
        {true, 20, "(hidden)", false, "", "该手机找回帐号超过5次！", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bind ? "binDing " : "getCode ") + std::to_string(c.code));
        // A fresh controller and a cleared post list for each case stop one case's tip, prompt or
        // countdown from leaking into the next.
        auto fresh = makeScreen<ZEuser_bandingPhoneViewController>();
        screen = fresh;
        facade.posted.clear();
        c.bind ? bind(c.code) : askForCode(c.code);
        EXPECT_EQ(tipText(), c.tip);
        if (!view().tip()->isHidden()) {
            EXPECT_TRUE(
                tipIsUnder(c.tipUnderCode ? *view().testCodeField() : *view().phoneNumberField()));
        }
        EXPECT_EQ(
            view().mandatoryTip()->isHidden() ? "" : view().mandatoryTip()->titleLabel()->text(),
            c.prompt);
        EXPECT_EQ(flashText(*screen->waitProgress()), c.flash);
        EXPECT_EQ(posted(), c.timeout ? std::vector<std::string>{"NOTF_TIMEOUT"}
                                      : std::vector<std::string>{});
        if (c.timeout) {
            // The timeout object carries exactly the guid, under the key spelled "uesr_guid", and
            // the user name.
            EXPECT_EQ(facade.posted.back().object,
                      (nlohmann::json{{"uesr_guid", "g-1"}, {"user_name", "alice"}}));
        }
        // No answer in this table, whether it reports success or an error, may leave the countdown
        // running.
        EXPECT_FALSE(screen->countdown().isContinue());
    }
}

TEST_F(BindPhoneTest, ABoundNumberElsewhereMakesEveryLaterTipSmaller) {
    useDevice(ui::UserInterfaceIdiom::Phone, ui::InterfaceOrientation::Portrait);
    // After answer 12 on a portrait phone, the tip font is 12pt. A later local tip for an empty
    // phone keeps that size.
    askForCode(12);
    EXPECT_EQ(view().tip()->errorLabel()->font().pointSize(), 12);
    view().phoneNumberField()->setStr("");
    screen->sendCode();
    EXPECT_EQ(tipText(), "请输入手机号！");
    EXPECT_EQ(view().tip()->errorLabel()->font().pointSize(), 12);
}

TEST_F(BindPhoneTest, TransportFailureFlashesNetworkTrouble) {
    // A dropped connection counts as answered. It flashes a network message, starts no countdown
    // and leaves the phone field editable.
    server.answer("/index.php", testing_support::ScriptedReply{.dropConnection = true});
    view().phoneNumberField()->setStr("13800000000");
    screen->sendCode();
    ASSERT_TRUE(answered());
    EXPECT_EQ(screen->waitProgress()->titleLabel()->text(), "网络异常");
    EXPECT_FALSE(screen->countdown().isContinue());
    EXPECT_TRUE(view().phoneNumberField()->textField()->isEnabled());
    // After 2.3 seconds the flash has gone away by itself.
    player.advance(2.3);
    EXPECT_FALSE(isShowing(*screen->waitProgress()));
}

TEST_F(BindPhoneTest, BindingKeepsFourKeysAndPushesTheSuccessScreenOnce) {
    bind(1);
    // After binding, the stored user info holds exactly these four keys, with the telephone status
    // set to "1".
    EXPECT_EQ(*UserInfo::getUserInfoMap(), (nlohmann::json{{"user_name", "alice"},
                                                           {"uesr_token", "tok1"},
                                                           {"uesr_guid", "g-1"},
                                                           {"uesr_tel_stat", "1"}}));
    EXPECT_EQ(navigation->topViewController(), screen->bdsVc());
    // A second bind leaves three controllers in the stack with the same success screen on top, so
    // that screen is pushed only once.
    bind(1);
    EXPECT_EQ(navigation->viewControllers().size(), 3u);
    EXPECT_EQ(navigation->topViewController(), screen->bdsVc());
}

TEST_F(BindPhoneTest, TypingChecks) {
    auto& phone = *view().phoneNumberField()->textField();
    auto& code = *view().testCodeField()->textField();
    // A typed space is rejected, but pasted text containing a space is accepted unchanged.
    EXPECT_FALSE(player.type(code, " "));
    EXPECT_TRUE(player.paste(code, "12 34"));
    EXPECT_EQ(code.text(), "12 34");

    // Leaving the code field with nine digits in the phone field: the tip hangs under the code.
    player.type(phone, "138000000");
    player.tap(code);
    player.tap(*view().titleLabel());
    EXPECT_EQ(tipText(), "请输入正确的11位手机号");
    EXPECT_TRUE(tipIsUnder(*view().testCodeField()));
    player.type(phone, "00");
    player.tap(*view().titleLabel());
    EXPECT_EQ(tipText(), "(hidden)");
}

}  // namespace
