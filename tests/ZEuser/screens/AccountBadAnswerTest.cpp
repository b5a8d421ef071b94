#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/screens/AccountMenuViewController.h"
#include "libs/ZEuser/screens/InstallMarker.h"
#include "libs/ZEuser/screens/ZEuser_LoadingViewController.h"
#include "libs/ZEuser/screens/ZEuser_RegisterViewController.h"
#include "tests/ZEuser/screens/AccountScreenFixture.h"
#include "tests/support/BadAnswers.h"
#include "tests/support/CaseName.h"

namespace {

using testing_support::AnswerFault;
using testing_support::BadAnswer;

constexpr const char* kGoodAnswer = R"({"code":1,"data":{"token":"t1","guid":"g1"}})";

// Every bad answer of the table, made once: a case names its answer by its place here, so that
// no case holds a copy of the 10 MB body.
const std::vector<BadAnswer>& badAnswers() {
    static const auto answers = testing_support::badAnswersOfTheAccountServer(
        kGoodAnswer, {R"("ok")", "[1]", R"({"value":1})", "null", R"("")"},
        R"({"data":{"token":"t1"}})");
    return answers;
}

// "busy <text>" or "message <text>" while the overlay shows, else "tip <text>" while the
// screen's bubble shows, else "nothing".
std::string shown(const CustomAlertView& overlay, const CustomTipView* tip = nullptr) {
    if (overlay.alpha() > 0.5) {
        return (overlay.mode() == CustomAlertView::kBusyMode ? "busy " : "message ") +
               overlay.titleLabel()->text();
    }
    if (tip && !tip->isHidden()) return "tip " + tip->errorLabel()->text();
    return "nothing";
}

class AccountBadAnswerTest;

// A request of a screen, what the screen shows for an answer it cannot read, and what it
// shows when the request fails.
struct Request {
    const char* name;
    void (*send)(AccountBadAnswerTest&);
    std::string (*shown)(AccountBadAnswerTest&);
    const char* unreadable;
};

// The sign-in, registration and account menu screens on one account server, every answer of
// which a case replaces with a bad one; an account is signed in for the menu's logout. A case
// is one request against one bad answer, given by its place in badAnswers().
class AccountBadAnswerTest
    : public screens_testing::AccountScreenFixture,
      public ::testing::WithParamInterface<std::tuple<Request, std::size_t>> {
public:
    static std::vector<Request> requests() {
        return {
            {"sign-in",
             [](AccountBadAnswerTest& test) {
                 test.signIn->loadingView()->userNameField()->setStr("alice");
                 test.signIn->loadingView()->passwordField()->setStr("secret");
                 test.signIn->loadingAction();
             },
             signInShows, "message 服务器错误！"},
            {"quick play", [](AccountBadAnswerTest& test) { test.signIn->quickPlayAction(); },
             signInShows, "message 服务器错误！"},
            {"trial check", [](AccountBadAnswerTest& test) { test.signIn->registerAction(); },
             signInShows, "message 服务器错误！"},
            {"device's names", [](AccountBadAnswerTest& test) { test.signIn->getUserList(); },
             signInShows, "message 获取用户列表失败"},
            {"name check",
             [](AccountBadAnswerTest& test) { test.registration->checkNameToService("Player01"); },
             registrationShows, "tip 服务器错误！"},
            {"registration",
             [](AccountBadAnswerTest& test) {
                 test.registration->registerView()->userNameField()->setStr("Player01");
                 test.registration->registerView()->passwordField()->setStr("abcde");
                 test.registration->registerView()->passwordAgainField()->setStr("abcde");
                 test.registration->registerAction();
             },
             registrationShows, "message 服务器错误！"},
            {"logout", [](AccountBadAnswerTest& test) { test.menu->userLogOut(); },
             [](AccountBadAnswerTest& test) { return shown(*test.menu->waitProgress()); },
             "message 服务器错误！"},
        };
    }

protected:
    static std::string signInShows(AccountBadAnswerTest& test) {
        return shown(*test.signIn->waitProgress(), test.signIn->loadingView()->tip().get());
    }
    static std::string registrationShows(AccountBadAnswerTest& test) {
        return shown(*test.registration->waitProgress(),
                     test.registration->registerView()->tip().get());
    }

    // Sends the request against the bad answer and waits for the screen to hear of it.
    void exchange(const Request& request, const BadAnswer& answer) {
        server.answer("/index.php", answer.reply);
        const auto before = server.requestCount();
        request.send(*this);
        if (answer.endsByTimeout) {
            ASSERT_TRUE(runUntil([&] { return server.requestCount() == before + 1; }));
            player.advance(ServiceUserRequest::kTimeoutSeconds);
        }
        ASSERT_TRUE(runUntil([&] { return transport->requestsInFlight() == 0; }));
    }

    static nlohmann::json signedInAccount() {
        return {{"user_name", "carol"}, {"uesr_token", "tok1"}, {"uesr_guid", "g-1"}};
    }
    bool nothingSaved() const {
        const auto account = UserInfo::getUserInfoMap();
        return account && *account == signedInAccount() && store->getAllLoginUserPwd().empty() &&
               !InstallMarker::exists();
    }

    std::shared_ptr<ZEuser_LoadingViewController> signIn =
        ZEuser_LoadingViewController::create({.transport = transport, .savedLogins = store.get()});
    std::shared_ptr<ZEuser_RegisterViewController> registration =
        ZEuser_RegisterViewController::create(transport, *store);
    std::shared_ptr<AccountMenuViewController> menu = AccountMenuViewController::create(transport);
};

TEST_P(AccountBadAnswerTest, EndsInTheScreensFailureTextWithNothingSavedOrLoggedOut) {
    const auto& [request, answerPlace] = GetParam();
    const auto& answer = badAnswers()[answerPlace];
    UserInfo::setUserInfoMap(signedInAccount());
    exchange(request, answer);
    EXPECT_EQ(request.shown(*this),
              answer.fault == AnswerFault::Unreadable ? request.unreadable : "message 网络异常");
    EXPECT_TRUE(nothingSaved());
}

INSTANTIATE_TEST_SUITE_P(EveryBadAnswer, AccountBadAnswerTest,
                         ::testing::Combine(::testing::ValuesIn(AccountBadAnswerTest::requests()),
                                            ::testing::Range<std::size_t>(0, badAnswers().size())),
                         [](const auto& info) {
                             return testing_support::caseName(
                                 std::get<0>(info.param).name,
                                 badAnswers()[std::get<1>(info.param)].name);
                         });

}  // namespace
