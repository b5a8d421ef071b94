#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libs/ZEuser/security/ChangeTelViewController.h"
#include "libs/ZEuser/security/FindPwdViewController.h"
#include "libs/ZEuser/security/FindUserNameViewController.h"
#include "libs/ZEuser/security/ReinstallPwdViewController.h"
#include "libs/ZEuser/security/ZEuser_ChangePasswordViewController.h"
#include "libs/ZEuser/security/ZEuser_bandingPhoneViewController.h"
#include "tests/ZEuser/security/SecurityFormFixture.h"
#include "tests/support/BadAnswers.h"

namespace {

using testing_support::AnswerFault;
using testing_support::BadAnswer;

constexpr const char* kGoodAnswer = R"({"code":1,"data":{"token":"t2"}})";
constexpr const char* kPhone = "13812345678";

// Every security and recovery screen that sends a request, each on its own account server
// answer that a test replaces with a bad one, for a signed-in account.
class SecurityBadAnswerTest : public security_testing::SecurityFormFixture {
protected:
    // A request of a screen and the overlay that shows its outcome.
    struct Request {
        const char* name;
        std::function<void()> send;
        std::shared_ptr<CustomAlertView> overlay;
    };

    std::vector<Request> requests() {
        return {
            {"password before a new phone",
             [this] {
                 changeTel->ctv()->pwdField()->setStr("secret");
                 changeTel->clickNext();
             },
             changeTel->waitProgress()},
            {"code for a new password",
             [this] {
                 findPwd->findPwdView()->phoneNumberField()->setStr(kPhone);
                 findPwd->getCodeAction();
             },
             findPwd->waitProgress()},
            {"code check for a new password",
             [this] {
                 findPwd->findPwdView()->phoneNumberField()->setStr(kPhone);
                 findPwd->findPwdView()->testCodeField()->setStr("482913");
                 findPwd->nextAction();
             },
             findPwd->waitProgress()},
            {"user name to the phone",
             [this] {
                 findUserName->findNameView()->phoneNumberField()->setStr(kPhone);
                 findUserName->click();
             },
             findUserName->waitProgress()},
            {"new password",
             [this] {
                 reinstallPwd->setVerifiedPhone(kPhone);
                 reinstallPwd->rpView()->passwordField()->setStr("abcdef");
                 reinstallPwd->rpView()->passwordAgainField()->setStr("abcdef");
                 reinstallPwd->clickAction();
             },
             reinstallPwd->waitProgress()},
            {"password change",
             [this] {
                 changePassword->cpView()->oldPassword()->setStr("secret");
                 changePassword->cpView()->theNewPassword()->setStr("secret2");
                 changePassword->cpView()->theNewAgainPassword()->setStr("secret2");
                 changePassword->submit();
             },
             changePassword->waitProgress()},
            {"code for binding",
             [this] {
                 bindPhone->bpView()->phoneNumberField()->setStr(kPhone);
                 bindPhone->sendCode();
             },
             bindPhone->waitProgress()},
            {"binding",
             [this] {
                 bindPhone->bpView()->phoneNumberField()->setStr(kPhone);
                 bindPhone->bpView()->testCodeField()->setStr("482913");
                 bindPhone->bindingPhone();
             },
             bindPhone->waitProgress()},
        };
    }

    // Sends the request against the bad answer and waits for the screen to hear of it.
    void exchange(const Request& request, const BadAnswer& answer) {
        server.answer("/index.php", answer.reply);
        const auto before = server.requestCount();
        request.send();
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

// Answers whose code is no number or numeric text, or is missing.
std::vector<BadAnswer> codesThatAreNoCode() {
    std::vector<BadAnswer> answers;
    for (const char* code : {R"("ok")", "[1]", R"({"value":1})", "null"}) {
        answers.push_back({std::string("code ") + code,
                           {.body = std::string(R"({"code":)") + code + R"(,"data":{}})"},
                           AnswerFault::Unreadable});
    }
    answers.push_back({"no code", {.body = R"({"data":{"token":"t2"}})"}, AnswerFault::Unreadable});
    return answers;
}

// Whatever the screen, a bad answer flashes the server-error or network text, leaves the
// account signed in as it was and neither logs it out nor moves on to another screen.
TEST_F(SecurityBadAnswerTest, EveryBadAnswerFlashesItsTextAndChangesNothing) {
    auto answers = testing_support::badAnswersOfAnyServer(kGoodAnswer);
    for (auto& answer : codesThatAreNoCode()) answers.push_back(std::move(answer));
    for (const auto& request : requests()) {
        for (const auto& answer : answers) {
            SCOPED_TRACE(std::string(request.name) + ", " + answer.name);
            signIn();
            const auto accountBefore = *UserInfo::getUserInfoMap();
            exchange(request, answer);
            EXPECT_EQ(flashText(*request.overlay),
                      answer.fault == AnswerFault::Unreadable ? "服务器错误！" : "网络异常");
            EXPECT_EQ(*UserInfo::getUserInfoMap(), accountBefore);
            EXPECT_TRUE(facade.posted.empty());
            player.advance(3);
            EXPECT_FALSE(isShowing(*request.overlay));
        }
    }
    for (const auto& screen : std::vector<std::shared_ptr<ui::ViewController>>{
             changeTel, findPwd, findUserName, reinstallPwd, changePassword, bindPhone}) {
        EXPECT_EQ(screen->navigationController()->topViewController(), screen);
    }
}

}  // namespace
