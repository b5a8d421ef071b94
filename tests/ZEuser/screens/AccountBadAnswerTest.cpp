#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/screens/AccountMenuViewController.h"
#include "libs/ZEuser/screens/InstallMarker.h"
#include "libs/ZEuser/screens/ZEuser_LoadingViewController.h"
#include "libs/ZEuser/screens/ZEuser_RegisterViewController.h"
#include "tests/ZEuser/screens/AccountScreenFixture.h"
#include "tests/support/BadAnswers.h"

namespace {

using testing_support::AnswerFault;
using testing_support::BadAnswer;
using testing_support::ScriptedReply;

constexpr const char* kGoodAnswer = R"({"code":1,"data":{"token":"t1","guid":"g1"}})";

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

// The sign-in, registration and account menu screens on one account server, every answer of
// which a test replaces with a bad one; an account is signed in for the menu's logout.
class AccountBadAnswerTest : public screens_testing::AccountScreenFixture {
protected:
    // A request of a screen, what the screen shows for an answer it cannot read, and what it
    // shows when the request fails.
    struct Request {
        const char* name;
        std::function<void()> send;
        std::function<std::string()> shown;
        std::string unreadable;
    };

    std::vector<Request> requests() {
        const auto signInShows = [this] {
            return shown(*signIn->waitProgress(), signIn->loadingView()->tip().get());
        };
        const auto registrationShows = [this] {
            return shown(*registration->waitProgress(), registration->registerView()->tip().get());
        };
        return {
            {"sign-in",
             [this] {
                 signIn->loadingView()->userNameField()->setStr("alice");
                 signIn->loadingView()->passwordField()->setStr("secret");
                 signIn->loadingAction();
             },
             signInShows, "message 服务器错误！"},
            {"quick play", [this] { signIn->quickPlayAction(); }, signInShows,
             "message 服务器错误！"},
            {"trial check", [this] { signIn->registerAction(); }, signInShows,
             "message 服务器错误！"},
            {"device's names", [this] { signIn->getUserList(); }, signInShows,
             "message 获取用户列表失败"},
            {"name check", [this] { registration->checkNameToService("Player01"); },
             registrationShows, "tip 服务器错误！"},
            {"registration",
             [this] {
                 registration->registerView()->userNameField()->setStr("Player01");
                 registration->registerView()->passwordField()->setStr("abcde");
                 registration->registerView()->passwordAgainField()->setStr("abcde");
                 registration->registerAction();
             },
             registrationShows, "message 服务器错误！"},
            {"logout", [this] { menu->userLogOut(); },
             [this] { return shown(*menu->waitProgress()); },
             "message 服务器错误！"},
        };
    }

    // Sends the request against the bad answer and waits for the screen to hear of it.
    void exchange(const Request& request, const BadAnswer& answer) {
        server.answer("/index.php", answer.reply);
        const auto before = server.requestCount();
        request.send();
        if (answer.endsByTimeout) {
            ASSERT_TRUE(runUntil([&] { return server.requestCount() == before + 1; }));
            player.advance(ServiceUserRequest::kTimeoutSeconds);
        }
        ASSERT_TRUE(runUntil([&] { return transport->requestsInFlight() == 0; }));
    }

    // Back to a fresh showing of both screens, the last message gone.
    void startAgain() {
        player.advance(3);
        signIn->clearDate();
        registration->clearDate();
    }

    static nlohmann::json signedInAccount() {
        return {{"user_name", "carol"}, {"uesr_token", "tok1"}, {"uesr_guid", "g-1"}};
    }
    bool nothingSaved() const {
        const auto account = UserInfo::getUserInfoMap();
        return account && *account == signedInAccount() && store->getAllLoginUserPwd().empty() &&
               !InstallMarker::exists();
    }

    std::shared_ptr<ZEuser_LoadingViewController> signIn = ZEuser_LoadingViewController::create(
        {.transport = transport, .savedLogins = store.get()});
    std::shared_ptr<ZEuser_RegisterViewController> registration =
        ZEuser_RegisterViewController::create(transport, *store);
    std::shared_ptr<AccountMenuViewController> menu = AccountMenuViewController::create(transport);
};

// Answers without a readable code, of every type but a number or a numeric text.
std::vector<BadAnswer> codesThatAreNoCode() {
    std::vector<BadAnswer> answers;
    for (const char* code : {R"("ok")", "[1]", R"({"value":1})", "null", R"("")"}) {
        answers.push_back({std::string("code ") + code,
                           {.body = std::string(R"({"code":)") + code + R"(,"data":{}})"},
                           AnswerFault::Unreadable});
    }
    answers.push_back({"no code", {.body = R"({"data":{"token":"t1"}})"}, AnswerFault::Unreadable});
    return answers;
}

TEST_F(AccountBadAnswerTest, EveryBadAnswerEndsInTheScreensFailureTextWithNothingSavedOrLoggedOut) {
    auto answers = testing_support::badAnswersOfAnyServer(kGoodAnswer);
    for (auto& answer : codesThatAreNoCode()) answers.push_back(std::move(answer));
    for (const auto& request : requests()) {
        for (const auto& answer : answers) {
            SCOPED_TRACE(std::string(request.name) + ", " + answer.name);
            UserInfo::setUserInfoMap(signedInAccount());
            exchange(request, answer);
            EXPECT_EQ(request.shown(), answer.fault == AnswerFault::Unreadable
                                           ? request.unreadable
                                           : "message 网络异常");
            EXPECT_TRUE(nothingSaved());
            startAgain();
        }
    }
}

}  // namespace
