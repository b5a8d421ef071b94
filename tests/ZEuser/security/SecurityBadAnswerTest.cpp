#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "libs/ZEuser/security/ChangeTelViewController.h"
#include "libs/ZEuser/security/FindPwdViewController.h"
#include "libs/ZEuser/security/FindUserNameViewController.h"
#include "libs/ZEuser/security/ReinstallPwdViewController.h"
#include "libs/ZEuser/security/ZEuser_ChangePasswordViewController.h"
#include "libs/ZEuser/security/ZEuser_bandingPhoneViewController.h"
#include "tests/ZEuser/security/SecurityFormFixture.h"
#include "tests/support/BadAnswers.h"
#include "tests/support/CaseName.h"

namespace {

using testing_support::AnswerFault;
using testing_support::BadAnswer;

constexpr const char* kGoodAnswer = R"({"code":1,"data":{"token":"t2"}})";
constexpr const char* kPhone = "13812345678";

// Every bad answer of the table, made once: a case names its answer by its place here, so that
// no case holds a copy of the 10 MB body.
const std::vector<BadAnswer>& badAnswers() {
    static const auto answers = testing_support::badAnswersOfTheAccountServer(
        kGoodAnswer, {R"("ok")", "[1]", R"({"value":1})", "null"}, R"({"data":{"token":"t2"}})");
    return answers;
}

class SecurityBadAnswerTest;

// A request of a screen and the overlay that shows its outcome.
struct Request {
    const char* name;
    void (*send)(SecurityBadAnswerTest&);
    std::shared_ptr<CustomAlertView> (*overlay)(SecurityBadAnswerTest&);
};

// Every security and recovery screen that sends a request, each on its own account server
// answer that a case replaces with a bad one, for a signed-in account. A case is one request
// against one bad answer, given by its place in badAnswers().
class SecurityBadAnswerTest
    : public security_testing::SecurityFormFixture,
      public ::testing::WithParamInterface<std::tuple<Request, std::size_t>> {
public:
    static std::vector<Request> requests() {
        return {
            {"password before a new phone",
             [](SecurityBadAnswerTest& test) {
                 test.changeTel->ctv()->pwdField()->setStr("secret");
                 test.changeTel->clickNext();
             },
             [](SecurityBadAnswerTest& test) { return test.changeTel->waitProgress(); }},
            {"code for a new password",
             [](SecurityBadAnswerTest& test) {
                 test.findPwd->findPwdView()->phoneNumberField()->setStr(kPhone);
                 test.findPwd->getCodeAction();
             },
             [](SecurityBadAnswerTest& test) { return test.findPwd->waitProgress(); }},
            {"code check for a new password",
             [](SecurityBadAnswerTest& test) {
                 test.findPwd->findPwdView()->phoneNumberField()->setStr(kPhone);
                 test.findPwd->findPwdView()->testCodeField()->setStr("482913");
                 test.findPwd->nextAction();
             },
             [](SecurityBadAnswerTest& test) { return test.findPwd->waitProgress(); }},
            {"user name to the phone",
             [](SecurityBadAnswerTest& test) {
                 test.findUserName->findNameView()->phoneNumberField()->setStr(kPhone);
                 test.findUserName->click();
             },
             [](SecurityBadAnswerTest& test) { return test.findUserName->waitProgress(); }},
            {"new password",
             [](SecurityBadAnswerTest& test) {
                 test.reinstallPwd->setVerifiedPhone(kPhone);
                 test.reinstallPwd->rpView()->passwordField()->setStr("abcdef");
                 test.reinstallPwd->rpView()->passwordAgainField()->setStr("abcdef");
                 test.reinstallPwd->clickAction();
             },
             [](SecurityBadAnswerTest& test) { return test.reinstallPwd->waitProgress(); }},
            {"password change",
             [](SecurityBadAnswerTest& test) {
                 test.changePassword->cpView()->oldPassword()->setStr("secret");
                 test.changePassword->cpView()->theNewPassword()->setStr("secret2");
                 test.changePassword->cpView()->theNewAgainPassword()->setStr("secret2");
                 test.changePassword->submit();
             },
             [](SecurityBadAnswerTest& test) { return test.changePassword->waitProgress(); }},
            {"code for binding",
             [](SecurityBadAnswerTest& test) {
                 test.bindPhone->bpView()->phoneNumberField()->setStr(kPhone);
                 test.bindPhone->sendCode();
             },
             [](SecurityBadAnswerTest& test) { return test.bindPhone->waitProgress(); }},
            {"binding",
             [](SecurityBadAnswerTest& test) {
                 test.bindPhone->bpView()->phoneNumberField()->setStr(kPhone);
                 test.bindPhone->bpView()->testCodeField()->setStr("482913");
                 test.bindPhone->bindingPhone();
             },
             [](SecurityBadAnswerTest& test) { return test.bindPhone->waitProgress(); }},
        };
    }

protected:
    // Sends the request against the bad answer and waits for the screen to hear of it.
    void exchange(const Request& request, const BadAnswer& answer) {
        server.answer("/index.php", answer.reply);
        const auto before = server.requestCount();
        request.send(*this);
        if (answer.endsByTimeout) {
            ASSERT_TRUE(ns::RunLoop::main().runUntil(
                [&] { return server.requestCount() == before + 1; }, 10));
            player.advance(ServiceUserRequest::kTimeoutSeconds);
        }
        ASSERT_TRUE(runUntilAnswered());
    }

    // Made before the screens, which are each pushed on a stack of their own.
    std::vector<std::shared_ptr<ui::NavigationController>> stacks;

    template <typename Screen>
    std::shared_ptr<Screen> onStack() {
        auto screen = makeScreen<Screen>();
        stacks.push_back(stackWith(screen));
        return screen;
    }

    std::shared_ptr<ChangeTelViewController> changeTel = onStack<ChangeTelViewController>();
    std::shared_ptr<FindPwdViewController> findPwd = onStack<FindPwdViewController>();
    std::shared_ptr<FindUserNameViewController> findUserName =
        onStack<FindUserNameViewController>();
    std::shared_ptr<ReinstallPwdViewController> reinstallPwd =
        onStack<ReinstallPwdViewController>();
    std::shared_ptr<ZEuser_ChangePasswordViewController> changePassword =
        onStack<ZEuser_ChangePasswordViewController>();
    std::shared_ptr<ZEuser_bandingPhoneViewController> bindPhone =
        onStack<ZEuser_bandingPhoneViewController>();
};

// Whatever the screen, a bad answer flashes the server-error or network text, leaves the
// account signed in as it was and neither logs it out nor moves on to another screen.
TEST_P(SecurityBadAnswerTest, FlashesItsTextAndChangesNothing) {
    const auto& [request, answerPlace] = GetParam();
    const auto& answer = badAnswers()[answerPlace];
    const auto overlay = request.overlay(*this);
    const auto accountBefore = *UserInfo::getUserInfoMap();
    exchange(request, answer);
    EXPECT_EQ(flashText(*overlay),
              answer.fault == AnswerFault::Unreadable ? "服务器错误！" : "网络异常");
    EXPECT_EQ(*UserInfo::getUserInfoMap(), accountBefore);
    EXPECT_TRUE(facade.posted.empty());
    player.advance(3);
    EXPECT_FALSE(isShowing(*overlay));
    for (const auto& screen : std::vector<std::shared_ptr<ui::ViewController>>{
             changeTel, findPwd, findUserName, reinstallPwd, changePassword, bindPhone}) {
        EXPECT_EQ(screen->navigationController()->topViewController(), screen);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBadAnswer, SecurityBadAnswerTest,
                         ::testing::Combine(::testing::ValuesIn(SecurityBadAnswerTest::requests()),
                                            ::testing::Range<std::size_t>(0, badAnswers().size())),
                         [](const auto& info) {
                             return testing_support::caseName(
                                 std::get<0>(info.param).name,
                                 badAnswers()[std::get<1>(info.param)].name);
                         });

}  // namespace
