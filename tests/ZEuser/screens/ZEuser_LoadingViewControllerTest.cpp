/*
 * Tests the sign-in screen end to end. A real transport sends base64-encoded DES-CBC envelopes to
 * a local HTTP server whose answers are scripted per route. The tests decrypt each request body to
 * compare its plain-text parameters, and read the overlay, tip bubble, prompts, saved-login store,
 * shared account map and facade notifications. The fixture builds a temporary bundle and sandbox
 * home holding Info.plist, channel and device-id files, and restores the bundle root, home and
 * account map afterwards. Requests finish asynchronously, so tests call settle() before checking
 * results.
 */
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/screens/InstallMarker.h"
#include "libs/ZEuser/screens/ZEuser_LoadingViewController.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/FramesAtPush.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/UiTest.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::LocalHttpServer;
using testing_support::RecordedRequest;
using testing_support::ScriptedReply;
using Screen = ZEuser_LoadingViewController;

// The stream is a temporary, so the file is flushed and closed at the end of this statement,
// before anything reads it.
void writePlist(const fs::path& file, const json& value) {
    std::ofstream(file) << ns::PropertyList::serialize(value, ns::PropertyList::Format::Xml).bytes;
}

// The registration screen and the recovery hub as the sign-in screen sees them.
struct PushedScreens {
    // Plain view controllers returned by the screen's factories, so a test can check which one was
    // pushed. registrationModels records each model passed to the registration callback.
    std::shared_ptr<ui::ViewController> registration = std::make_shared<ui::ViewController>();
    std::shared_ptr<ui::ViewController> hub = std::make_shared<ui::ViewController>();
    std::vector<int> registrationModels;
};

// The facade's side: every "NOTF_LOGIN" and "NOTF_QUICK" with its object.
class FacadeEar {
public:
    FacadeEar() {
        for (const char* name : {Screen::kLoginNotification, Screen::kQuickNotification}) {
            tokens_.push_back(ns::NotificationCenter::defaultCenter().addObserver(
                name, nullptr, [this](const ns::Notification& notification) {
                    // An object that is not JSON is recorded as the string "(not json)" rather
                    // than dropped.
                    const auto* object = std::any_cast<json>(&notification.object);
                    heard.push_back({notification.name, object ? *object : json("(not json)")});
                }));
        }
    }
    using Heard = std::vector<std::pair<std::string, json>>;
    Heard heard;

private:
    std::vector<ns::ObserverToken> tokens_;
};

// An application delegate that only supplies a window, for the test that needs a root view
// controller with a size.
class AppWithWindow : public ui::ApplicationDelegate {
public:
    std::shared_ptr<ui::Window> window() const override { return window_; }
    std::shared_ptr<ui::Window> window_;
};

// The screen on a 3.5-inch phone in portrait, in its navigation stack, talking to a local
// account server. The bundle has the application's pictures, bundle identifier
// "com.example.game" and channel "ch-7"; the device id is "dev-1".
class SignInScreenTest : public testing_support::UiTest {
protected:
    // The two picture bundles are linked from the resources rather than copied. Info.plist and the
    // channel file are written before the bundle root moves to the temporary folder. The device-id
    // file is written after the home is set.
    SignInScreenTest() : previousRoot_(ns::Bundle::main().root()) {
        const fs::path resources = fs::path(DIZUVODOVA_SOURCE_DIR) / "resources";
        for (const char* pictures : {"ZE_userImg.bundle", "ZE_userImg_iPad.bundle"})
            fs::create_directory_symlink(resources / pictures, bundle_.path() / pictures);
        writePlist(bundle_.path() / "Info.plist", {{"CFBundleIdentifier", "com.example.game"}});
        writeChannel(json{{"channelId", "ch-7"}});
        ns::Bundle::main().setRoot(bundle_.path());
        ns::Sandbox::shared().setHome(home_.path());
        writePlist(ns::Sandbox::shared().library() / "devid.plist",
                   {{"DEVID", {{"DEVID", "dev-1"}}}});
        store.emplace();
        // The account map is process-wide, so it is cleared here so that earlier tests leave
        // nothing behind.
        UserInfo::setUserInfoMap(nullptr);

        // The settings point the transport at the local server and use the same key and IV that
        // plainTextOf decrypts with.
        AppSettings settings;
        settings.accountBaseAddress = server.url("/index.php?r=user/");
        settings.accountDesKey = kKey;
        settings.envelopeIv = kIv;
        transport = ServiceUserRequest::create(settings);
        // Every request to /index.php goes through replyTo, which picks the answer by route.
        server.answer("/index.php",
                      [this](const RecordedRequest& request) { return replyTo(request); });

        // The factories return the fixture's own controllers and record the registration model, so
        // a push can be checked without the real registration or recovery screens.
        controller = Screen::create({.transport = transport,
                                     .savedLogins = &*store,
                                     .makeRegisterScreen =
                                         [this] {
                                             return Screen::RegisterScreen{
                                                 pushed.registration, [this](int model) {
                                                     pushed.registrationModels.push_back(model);
                                                 }};
                                         },
                                     .makeRetrieveViewController = [this] { return pushed.hub; }});
        // The size is that of a 3.5-inch phone in portrait. Layout is forced so the fields have
        // frames before tip() compares against them.
        navigation = std::make_shared<ui::NavigationController>(controller);
        navigation->view()->setFrame(ui::Rect(0, 0, 320, 480));
        navigation->view()->layoutIfNeeded();
    }
    ~SignInScreenTest() override {
        UserInfo::setUserInfoMap(nullptr);
        ns::Bundle::main().setRoot(previousRoot_);
        ns::Sandbox::shared().setHome({});
    }

    void writeChannel(const json& channel) {
        writePlist(bundle_.path() / "ZE_Channel.plist", channel);
    }

    // How the server answers a route from now on; code 1 and empty data when not told.
    void reply(const std::string& route, ScriptedReply answer) {
        // replyTo reads the same map while the server answers, possibly on another thread, so
        // writes take the lock too.
        std::lock_guard lock(mutex_);
        replies_[route] = std::move(answer);
    }
    void reply(const std::string& route, const json& body) {
        reply(route, ScriptedReply{.body = body.dump()});
    }

    // Runs the loop until every request sent so far is answered.
    void settle() {
        // A failing ASSERT here returns only from settle; the calling test goes on with its
        // checks.
        ASSERT_TRUE(
            ns::RunLoop::main().runUntil([&] { return transport->requestsInFlight() == 0; }, 10));
    }
    // Goes through the same fields and button tap a player would, so the screen's own checks run.
    void signIn(const std::string& name, const std::string& password) {
        view().userNameField()->setStr(name);
        view().passwordField()->setStr(password);
        player.tap(*view().loadingActionBtn());
    }

    // "<route> <plain text of the envelope>" of the last request.
    std::string sent() const {
        const auto requests = server.requests();
        if (requests.empty()) return "(nothing sent)";
        const auto& request = requests.back();
        return routeOf(request) + " " + plainTextOf(request);
    }
    static std::string routeOf(const RecordedRequest& request) {
        // The route is the text after "r=user/", which is 7 characters long. For example,
        // "/index.php?r=user/login" gives "login".
        return request.target.substr(request.target.find("r=user/") + 7);
    }
    static std::string plainTextOf(const RecordedRequest& request) {
        // Decodes the body, then decrypts it with the fixture's key and IV. If either step fails,
        // the result is "(no envelope)".
        const auto cipher = crypto::base64Decode(request.body);
        const auto plain = cipher ? crypto::desCbcDecrypt(*cipher, kKey, kIv) : std::nullopt;
        return plain.value_or("(no envelope)");
    }
    // The parameters every request carries of this device, in a plain text.
    static std::string device(std::string text) {
        // Replaces the first "{idfa}" and the first "{mac}" with this device's values, so expected
        // texts don't hard-code them. Both marks must be present, since a missing one makes
        // replace throw.
        for (const auto& [mark, value] :
             {std::pair<std::string, std::string>{"{idfa}", UserInfo::getDeviceIDFA()},
              {"{mac}", UserInfo::macaddress()}}) {
            text.replace(text.find(mark), mark.size(), value);
        }
        return text;
    }

    // "hidden", "busy <text>" or "message <text>".
    std::string overlay() const {
        const auto& box = controller->waitProgress();
        // An alpha below 0.5 counts as hidden, so an overlay halfway through fading still reads as
        // shown.
        if (box->alpha() < 0.5) return "hidden";
        return (box->mode() == CustomAlertView::kBusyMode ? "busy " : "message ") +
               box->titleLabel()->text();
    }
    // "none", or the bubble's text after the field it hangs under.
    std::string tip() {
        const auto& bubble = view().tip();
        if (bubble->isHidden()) return "none";
        // The bubble counts as under the name only if its top equals the name field's bottom; any
        // other position reads as under the password.
        const bool underName = bubble->frame().y() == view().userNameField()->frame().maxY();
        return (underName ? "name: " : "password: ") + bubble->errorLabel()->text();
    }
    std::string prompt() {
        const auto& mandatory = view().mandatoryTip();
        // The trial-found prompt is checked first, then the mandatory prompt's message mode.
        // Finally, whether btnAll is hidden tells the trial prompt from forced registration.
        if (!view().changeTip()->isHidden()) return "trial found";
        if (mandatory->isHidden()) return "none";
        if (mandatory->isShowingMessage()) return "message " + mandatory->titleLabel()->text();
        return mandatory->btnAll()->isHidden() ? "trial" : "forced registration";
    }
    static json accountMap() {
        const auto map = UserInfo::getUserInfoMap();
        return map ? *map : json();
    }

    ZEuser_LoadingView& view() { return *controller->loadingView(); }

    // DES needs an 8-byte key and an 8-byte IV, and both texts are 8 characters long.
    static constexpr const char* kKey = "k3Yz9Q!x";
    static constexpr const char* kIv = "Iv12345!";

    // Declared first, so the server is built before, and destroyed after, the transport and screen
    // that send to it.
    LocalHttpServer server;
    std::shared_ptr<ServiceUserRequest> transport;
    std::optional<HistoryManage> store;
    PushedScreens pushed;
    std::shared_ptr<Screen> controller;
    std::shared_ptr<ui::NavigationController> navigation;
    FacadeEar facade;

private:
    ScriptedReply replyTo(const RecordedRequest& request) {
        std::lock_guard lock(mutex_);
        const auto found = replies_.find(routeOf(request));
        // A route with no scripted answer gets code 1 with empty data. The answer is copied out
        // while the lock is held.
        return found != replies_.end() ? found->second
                                       : ScriptedReply{.body = R"({"code":1,"data":{}})"};
    }

    testing_support::TemporaryFolder bundle_;
    testing_support::TemporaryFolder home_;
    fs::path previousRoot_;
    std::mutex mutex_;
    std::map<std::string, ScriptedReply> replies_;
};

// Each action is checked right away for its busy text and keyboard, while the request is still in
// flight. Once the action has settled, the route and plain text are checked and the method must be
// POST. Parameters appear sorted by key, and the password goes out percent-encoded: "p@ss w%"
// becomes "p%40ss%20w%25". Loading the user list is the one action that leaves the keyboard up.
TEST_F(SignInScreenTest, EveryRequestGoesToItsRouteWithItsParametersInOrderBehindItsBusyText) {
    const struct {
        std::function<void()> act;
        std::string busy;
        std::string sent;
        bool keyboardGoes = true;
    } cases[] = {
        {[&] { controller->getUserList(); }, "busy 加载中...",
         device("GetUserNameListByDevice idfa={idfa}&mac={mac}&udid=dev-1&ver=7"), false},
        {[&] { signIn("Alice", "p@ss w%"); }, "busy 登录中...",
         device(
             "login channel_name=ch-7&current_app_id=com.example.game&idfa={idfa}&mac={mac}&token=&"
             "user_name=Alice&user_password=p%40ss%20w%25&ver=7")},
        {[&] { player.tap(*view().quickPlayActionBtn()); }, "busy 登录中...",
         device(
             "fastlogin channel_name=ch-7&current_app_id=com.example.game&game_id=123&idfa={idfa}&"
             "mac={mac}&udid=dev-1&ver=7")},
        {[&] { player.tap(*view().registerBtn()); }, "busy 请等待",
         device("CheckVistorExist channel_name=ch-7&current_app_id=com.example.game&game_id=123&"
                "idfa={idfa}&mac={mac}&udid=dev-1&ver=7")},
    };
    for (const auto& c : cases) {
        // The name field is focused again for each case, so the keyboard check sees what this
        // action did.
        ASSERT_TRUE(view().userNameField()->textField()->becomeFirstResponder());
        c.act();
        EXPECT_EQ(overlay(), c.busy);
        // With keyboardGoes true, the name field must no longer be first responder after the
        // action.
        EXPECT_NE(view().userNameField()->textField()->isFirstResponder(), c.keyboardGoes)
            << c.sent;
        settle();
        EXPECT_EQ(sent(), c.sent);
        EXPECT_EQ(server.requests().back().method, "POST");
    }
}

// The lookup of a saved token ignores case, so "ALICE" sends alice's "t1". The cases show that
// token is gathered before current_app_id, channel_name and ver, and that the first absent value
// drops itself and everything gathered after it. So bob's login without a token stops after
// user_password, and a channel file without channelId drops channel_name and ver. With no channel
// file at all, channel_name is sent empty and ver stays.
TEST_F(SignInScreenTest, ASavedTokenGoesWithTheNameAndAMissingValueEndsTheParameters) {
    store->addLoginUser("alice", "6", "t1");
    store->addLoginUser("bob", "4", std::nullopt);
    const struct {
        std::optional<json> channel;  // nothing: no channel file at all
        std::string name;
        std::string sent;
    } cases[] = {
        {json{{"channelId", "ch-7"}}, "ALICE",
         device("login "
                "channel_name=ch-7&current_app_id=com.example.game&idfa={idfa}&mac={mac}&token=t1&"
                "user_name=ALICE&user_password=x&ver=7")},
        {json{{"channelId", "ch-7"}}, "bob",
         device("login idfa={idfa}&mac={mac}&user_name=bob&user_password=x")},
        {json::object(), "carol",
         device("login "
                "current_app_id=com.example.game&idfa={idfa}&mac={mac}&token=&user_name=carol&user_"
                "password=x")},
        {std::nullopt, "carol",
         device("login channel_name=&current_app_id=com.example.game&idfa={idfa}&mac={mac}&token=&"
                "user_name=carol&user_password=x&ver=7")},
    };
    // Every sign-in here is answered with code 4, a refusal, so nothing the cases send changes the
    // saved logins.
    reply("login", json{{"code", 4}});
    for (const auto& c : cases) {
        if (c.channel)
            writeChannel(*c.channel);
        else
            fs::remove(ns::Bundle::main().root() / "ZE_Channel.plist");
        signIn(c.name, "x");
        settle();
        EXPECT_EQ(sent(), c.sent);
    }
    // Quick play also sends an empty channel_name once the file is gone, so the channel file is
    // read for each request rather than once at creation.
    player.tap(*view().quickPlayActionBtn());
    settle();
    EXPECT_EQ(
        sent(),
        device("fastlogin channel_name=&current_app_id=com.example.game&game_id=123&idfa={idfa}&"
               "mac={mac}&udid=dev-1&ver=7"));
}

// Each case is stopped before the network: the bubble shows, the overlay stays hidden, and the
// server's request count stays 0.
TEST_F(SignInScreenTest, ASignInThatCannotGoShowsItsTipAndSendsNothing) {
    const struct {
        std::string name;
        std::string password;
        std::string tip;
    } cases[] = {
        {"", "secret", "name: 用户名不能为空"},
        {"al ice", "secret", "name: 用户名不能有空格！"},
        {"a&token=t1", "secret", "name: 用户名错误！"},
        {"alice", "", "password: 密码不能为空"},
    };
    for (const auto& c : cases) {
        signIn(c.name, c.password);
        EXPECT_EQ(tip(), c.tip);
        EXPECT_EQ(overlay(), "hidden") << c.tip;
    }
    EXPECT_EQ(server.requestCount(), 0u);

    // The bubble goes as soon as either field begins editing.
    ASSERT_TRUE(view().passwordField()->textField()->becomeFirstResponder());
    EXPECT_EQ(tip(), "none");
}

// A successful answer saves the login under the lower-cased name. The saved length is that of the
// password sent, 6 for "secret", not that of the fields as changed afterwards. It fills the shared
// map as accountAfterSignIn does, posts the server's data unchanged, and empties both fields.
TEST_F(SignInScreenTest, ASignInSavesTheNameAndLengthItWasSentWithAndTellsTheFacade) {
    const json data{{"token", "t1"}, {"guid", "g1"}, {"tel_binded_status", 0}, {"token_key", "k1"}};
    reply("login", json{{"code", 1}, {"data", data}});
    signIn("Alice", "secret");
    // The player changes the fields before the answer arrives.
    view().userNameField()->setStr("Mallory");
    view().passwordField()->setStr("x");
    settle();

    // The login is keyed by the lower-cased name that was sent; "Mallory" was typed only after
    // sending and is never saved.
    const auto saved = store->getLoginUserPwd("alice");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->at("pwd_length"), "6");
    EXPECT_EQ(saved->at("uesr_token"), "t1");
    EXPECT_FALSE(store->getLoginUserPwd("mallory"));
    EXPECT_EQ(accountMap(), (json{{"user_name", "alice"},
                                  {"uesr_token", "t1"},
                                  {"uesr_guid", "g1"},
                                  {"uesr_tel_stat", 0}}));
    EXPECT_EQ(facade.heard, (FacadeEar::Heard{{"NOTF_LOGIN", data}}));
    EXPECT_EQ(overlay(), "hidden");
    EXPECT_EQ(view().userNameField()->getStr(), "");
    EXPECT_EQ(view().passwordField()->getStr(), "");

    // Signing in again updates the saved login and brings a name removed from the list back.
    store->addDeleteUser("alice");
    reply("login", json{{"code", 1}, {"data", {{"token", "t2"}}}});
    // The saved token "t1" goes with the new password. The answer then replaces the token and
    // length in the same saved entry and takes alice off the removed-names list.
    signIn("alice", "secret7");
    settle();
    EXPECT_EQ(
        sent(),
        device("login channel_name=ch-7&current_app_id=com.example.game&idfa={idfa}&mac={mac}&"
               "token=t1&user_name=alice&user_password=secret7&ver=7"));
    EXPECT_EQ(store->getAllLoginUserPwd().size(), 1u);
    EXPECT_EQ(store->getLoginUserPwd("alice")->at("pwd_length"), "7");
    EXPECT_EQ(store->getLoginUserPwd("alice")->at("uesr_token"), "t2");
    EXPECT_TRUE(store->getDeleteUserName().empty());
    // This answer has no guid, so the map ends after the token.
    EXPECT_EQ(accountMap(), (json{{"user_name", "alice"}, {"uesr_token", "t2"}}));
}

// Alice's answer is code 6 and Carol's is a success. Carol is saved with length 2, the length of
// "pw", and the code 6 is recorded under alice. Each answer is matched with the name of its own
// request, not with the name typed last.
TEST_F(SignInScreenTest, OverlappingSignInsAreEachReadAgainstTheirOwnRequest) {
    // Alice's answer is held halfway while Carol's arrives.
    server.answer("/index.php", [](const RecordedRequest& request) {
        return plainTextOf(request).find("user_name=alice") != std::string::npos
                   ? ScriptedReply{.body = R"({"code":6})", .holdBodyAfter = 3}
                   : ScriptedReply{.body = json{{"code", 1}, {"data", {{"token", "tc"}}}}.dump()};
    });
    signIn("alice", "secret");
    // Waiting until Alice's request has reached the server fixes the order of the two requests.
    ASSERT_TRUE(ns::RunLoop::main().runUntil([&] { return server.requestCount() == 1; }, 10));
    signIn("carol", "pw");
    // One request in flight means Carol's has finished while Alice's is still held.
    ASSERT_TRUE(
        ns::RunLoop::main().runUntil([&] { return transport->requestsInFlight() == 1; }, 10));
    server.releaseHeldBodies();
    settle();

    EXPECT_EQ(store->getLoginUserPwd("carol")->at("pwd_length"), "2");
    EXPECT_EQ(controller->erromes(),
              (std::map<std::string, std::string>{{"alice", "用户名错误！"}}));
}

// Codes 6, 4 and 13 put a tip under the matching field. Code 7 opens the locked-account prompt,
// and other failures show a message overlay. A code written as text ("4") counts like the number.
// An unknown code shows an empty message, a body that is not JSON or an HTTP error shows the
// server-error text, and a dropped connection shows the network text.
TEST_F(SignInScreenTest, FailedAnswersShowTheirTextWhereItBelongsAndKeepTheFields) {
    const struct {
        const char* route;
        ScriptedReply answer;
        std::string tip;
        std::string overlay;
        std::string prompt;
    } cases[] = {
        {"login", {.body = R"({"code":6})"}, "name: 用户名错误！", "hidden", "none"},
        {"login",
         {.body = R"({"code":"4"})"},
         "password: 密码错误，请重新输入！",
         "hidden",
         "none"},
        {"login",
         {.body = R"({"code":13})"},
         "password: 该手机号码没有绑定过帐号",
         "hidden",
         "none"},
        {"login",
         {.body = R"({"code":7})"},
         "none",
         "hidden",
         "message 游戏账号已被锁定，禁止登录！"},
        {"login", {.body = R"({"code":3})"}, "none", "message 用户身份过期，请重新登录！", "none"},
        {"login", {.body = R"({"code":99})"}, "none", "message ", "none"},
        {"login", {.body = "not json"}, "none", "message 服务器错误！", "none"},
        {"login",
         {.status = 500, .body = "<html>oops</html>"},
         "none",
         "message 服务器错误！",
         "none"},
        {"login", {.dropConnection = true}, "none", "message 网络异常", "none"},
        {"GetUserNameListByDevice",
         {.body = R"({"code":0})"},
         "none",
         "message 获取用户列表失败",
         "none"},
        {"GetUserNameListByDevice",
         {.body = R"({"code":7})"},
         "none",
         "hidden",
         "message 游戏账号已被锁定，禁止登录！"},
        {"GetUserNameListByDevice", {.dropConnection = true}, "none", "message 网络异常", "none"},
        {"fastlogin",
         {.body = R"({"code":7})"},
         "none",
         "hidden",
         "message 游戏账号已被锁定，禁止登录！"},
        {"CheckVistorExist",
         {.body = R"({"code":2})"},
         "none",
         "message 用户名已被注册，请换个试试！",
         "none"},
    };
    const std::map<std::string, std::function<void()>> send{
        {"login", [&] { player.tap(*view().loadingActionBtn()); }},
        {"GetUserNameListByDevice", [&] { controller->getUserList(); }},
        {"fastlogin", [&] { player.tap(*view().quickPlayActionBtn()); }},
        {"CheckVistorExist", [&] { player.tap(*view().registerBtn()); }},
    };
    for (const auto& c : cases) {
        controller->clearDate();
        // A fresh name for every case keeps an earlier code-6 answer from refusing the request
        // before it is sent.
        view().userNameField()->setStr("bob" + std::to_string(server.requestCount()));
        view().passwordField()->setStr("pw");
        reply(c.route, c.answer);
        send.at(c.route)();
        settle();
        const std::string what = std::string(c.route) + " " + c.answer.body;
        EXPECT_EQ(tip(), c.tip) << what;
        EXPECT_EQ(overlay(), c.overlay) << what;
        EXPECT_EQ(prompt(), c.prompt) << what;
        // The password field keeps its text after every kind of failure.
        EXPECT_EQ(view().passwordField()->getStr(), "pw") << what;
        player.advance(2.0);
        // After 2 s plus 0.3 s, every message overlay is hidden again.
        player.advance(0.3);
        EXPECT_EQ(overlay(), "hidden") << what;
    }
    // The locked-account message's "确 定" only closes it.
    player.tap(*view().mandatoryTip()->btnAll());
    EXPECT_EQ(prompt(), "none");
    // None of the failures notified the facade.
    EXPECT_TRUE(facade.heard.empty());
}

// After code 6, the same name in any case ("bob" after "Bob") is refused on the spot with the name
// tip, and nothing is sent. A different name is sent, and its own code 6 replaces the record. Once
// a login for that name is saved, it is sent again, and the successful answer empties the record.
TEST_F(SignInScreenTest, AnUnknownNameIsRefusedAtOnceUntilTheNameChangesOrIsSaved) {
    reply("login", json{{"code", 6}});
    signIn("Bob", "pw");
    settle();
    ASSERT_EQ(server.requestCount(), 1u);

    signIn("bob", "pw");
    EXPECT_EQ(tip(), "name: 用户名错误！");
    EXPECT_EQ(server.requestCount(), 1u);

    signIn("bob2", "pw");
    settle();
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(controller->erromes(),
              (std::map<std::string, std::string>{{"bob2", "用户名错误！"}}));

    // The name registers meanwhile, which saves a login of it.
    store->addLoginUser("bob2", "5", "t");
    reply("login", json{{"code", 1}, {"data", {{"token", "t9"}}}});
    signIn("BOB2", "pw");
    settle();
    EXPECT_EQ(server.requestCount(), 3u);
    EXPECT_TRUE(controller->erromes().empty());
}

// A warning of 0 or "0" shows the trial prompt, fills the map with the trial account and tells the
// facade nothing. A warning of 1 shows forced registration and leaves the map as it was. A warning
// of 2, or no warning, tells the facade at once with the whole data, and the map is left
// untouched.
TEST_F(SignInScreenTest, QuickPlayAnswersPromptOrHandTheTrialAccountOver) {
    const json trial{{"guid", "g7"}, {"token_key", "k7"}};
    const json before{{"user_name", "untouched"}};
    const struct {
        json warning;  // null: no "force_registe_warn"
        std::string prompt;
        json map;
        bool toldAtOnce;
    } cases[] = {
        {0, "trial", trial, false},
        {"0", "trial", trial, false},
        {1, "forced registration", before, false},
        {2, "none", before, true},
        {nullptr, "none", before, true},
    };
    for (const auto& c : cases) {
        controller->clearDate();
        facade.heard.clear();
        UserInfo::setUserInfoMap(before);
        json data = trial;
        // A null case leaves the key out entirely rather than setting it to null.
        if (!c.warning.is_null()) data["force_registe_warn"] = c.warning;
        reply("fastlogin", json{{"code", 1}, {"data", data}});
        player.tap(*view().quickPlayActionBtn());
        settle();
        EXPECT_EQ(prompt(), c.prompt) << c.warning;
        EXPECT_EQ(accountMap(), c.map) << c.warning;
        EXPECT_EQ(overlay(), "hidden") << c.warning;
        const FacadeEar::Heard toldAtOnce{{"NOTF_QUICK", data}};
        EXPECT_EQ(facade.heard, c.toldAtOnce ? toldAtOnce : FacadeEar::Heard{}) << c.warning;
    }

    // "下次再说" of the trial prompt hands the trial account over; "立即注册" upgrades it.
    controller->clearDate();
    facade.heard.clear();
    reply("fastlogin",
          json{{"code", 1},
               {"data", {{"force_registe_warn", 0}, {"guid", "g8"}, {"token_key", "k8"}}}});
    player.tap(*view().quickPlayActionBtn());
    settle();
    // The trial prompt's left button hands over only guid and token_key, unlike the at-once case,
    // which posts the whole data including the warning.
    player.tap(*view().mandatoryTip()->btnLeft());
    EXPECT_EQ(facade.heard,
              (FacadeEar::Heard{{"NOTF_QUICK", {{"guid", "g8"}, {"token_key", "k8"}}}}));
    // The prompt is reopened with showTip(1); its right button then calls the registration
    // callback with model 1 and pushes the registration screen.
    view().mandatoryTip()->showTip(1);
    player.tap(*view().mandatoryTip()->btnRight());
    EXPECT_EQ(pushed.registrationModels, std::vector<int>{1});
    EXPECT_EQ(navigation->topViewController(), pushed.registration);
}

// exist 0 opens registration at once with model 0. exist 1, as a number or a string, first shows
// the trial-found prompt, and the sign-in screen stays on top until a choice is made. The left
// button gives model 1 and the right gives model 0. Each push is animated and logs the navigation
// controller's class.
TEST_F(SignInScreenTest, RegistrationOpensAfterTheTrialCheckInTheModeThePlayerChose) {
    const struct {
        json exist;
        std::function<void()> choose;  // on the trial-found prompt, when it shows
        int model;
    } cases[] = {
        {0, {}, 0},
        {"1", [&] { player.tap(*view().changeTip()->btnLeft()); }, 1},  // "立即注册"
        {1, [&] { player.tap(*view().changeTip()->btnRight()); }, 0},   // "注册全新账号"
    };
    for (const auto& c : cases) {
        // Each case starts from the sign-in screen alone on the stack, popped without animation.
        navigation->popToRootViewController(ui::Animated::No);
        pushed.registrationModels.clear();
        reply("CheckVistorExist", json{{"code", 1}, {"data", {{"exist", c.exist}}}});
        ns::LogCapture log;
        player.tap(*view().registerBtn());
        settle();
        if (c.choose) {
            EXPECT_EQ(prompt(), "trial found");
            EXPECT_EQ(navigation->topViewController(), controller);
            c.choose();
        }
        EXPECT_EQ(prompt(), "none") << c.exist;
        EXPECT_EQ(pushed.registrationModels, std::vector<int>{c.model}) << c.exist;
        EXPECT_EQ(navigation->topViewController(), pushed.registration) << c.exist;
        EXPECT_EQ(navigation->lastTransitionAnimation(), ui::Animated::Yes);
        EXPECT_TRUE(log.contains("class1  ui::NavigationController")) << c.exist;
    }
}

// The server's names and the saved names merge and sort into A, a, b, c. Tapping the name field
// leaves out the names marked removed and opens the list and its shadow. Rows are 45 points high,
// so three rows give 135: the list spans y 150 to 285, and the 8-point shadow starts at 285.
TEST_F(SignInScreenTest, TheDropDownHoldsTheDevicesAndSavedNamesAndOpensFilteredAndSized) {
    store->addLoginUser("a", "6", "ta");
    store->addLoginUser("b", "25", "tb");
    store->addLoginUser("c", "many", "tc");
    reply("GetUserNameListByDevice", json{{"code", 1}, {"data", {{"list", {"b", "A"}}}}});
    controller->getUserList();
    settle();
    auto& names = view().userNameList()->userNameArray();
    EXPECT_EQ(names, (std::vector<std::string>{"A", "a", "b", "c"}));
    EXPECT_EQ(overlay(), "hidden");

    store->addDeleteUser("A");
    const auto list = view().userNameList()->view();
    const auto shadow = view().shadowImg();
    ASSERT_TRUE(player.tap(*view().userNameField()->textField()));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(list->isHidden());
    EXPECT_FALSE(shadow->isHidden());
    EXPECT_EQ(list->frame(), ui::Rect(30.5, 150, 259, 135));
    EXPECT_EQ(shadow->frame(), ui::Rect(30.5, 285, 259, 8));
    EXPECT_EQ(view().userNameList()->tableView()->numberOfRowsInSection(0), 3);

    // Picking a saved account fills in as many blanks as its password had, at most 20.
    const struct {
        int row;
        std::string name;
        std::size_t blanks;
    } picks[] = {{0, "a", 6}, {1, "b", 20}, {2, "c", 0}};
    for (const auto& pick : picks) {
        // Picking a row fills the name and the blanks for its saved length: "25" gives 20 and
        // "many" gives 0. It also closes the list.
        controller->userClickName(pick.row);
        EXPECT_EQ(view().userNameField()->getStr(), pick.name);
        EXPECT_EQ(view().passwordField()->getStr(), std::string(pick.blanks, ' ')) << pick.name;
        EXPECT_TRUE(list->isHidden());
    }

    // A blank cannot be typed; any other edit of the name empties the password.
    controller->userClickName(0);
    // Typing a space is refused and leaves the blanks alone; typing "x" empties the password. A
    // space is refused in the password field too.
    EXPECT_FALSE(player.type(*view().userNameField()->textField(), " "));
    EXPECT_EQ(view().passwordField()->getStr(), std::string(6, ' '));
    EXPECT_TRUE(player.type(*view().userNameField()->textField(), "x"));
    EXPECT_EQ(view().passwordField()->getStr(), "");
    EXPECT_FALSE(player.type(*view().passwordField()->textField(), " "));
    EXPECT_TRUE(list->isHidden());  // editing the password closes the list

    // "清除" drops the name and shrinks the list; the last one leaves it no size at all.
    ASSERT_TRUE(player.tap(*view().userNameField()->textField()));
    controller->userClickDelete(0);
    EXPECT_EQ(names, (std::vector<std::string>{"b", "c"}));
    // One deletion leaves two rows, 90 points. After the last deletion, the list is given an empty
    // rect while the shadow stays at 195 = 150 + 45, where the one-row list ended.
    EXPECT_EQ(list->frame(), ui::Rect(30.5, 150, 259, 90));
    controller->userClickDelete(0);
    controller->userClickDelete(0);
    EXPECT_EQ(list->frame(), ui::Rect());
    EXPECT_EQ(shadow->frame(), ui::Rect(30.5, 195, 259, 8));
    // Deleting from the list does not remove saved logins; all three remain.
    EXPECT_EQ(store->getAllLoginUserPwd().size(), 3u);  // the saved logins stay
}

TEST_F(SignInScreenTest, ANewShowingStartsEmptyAndTheInstallMarkerHidesQuickPlayForGood) {
    reply("login", json{{"code", 6}});
    signIn("bob", "pw");
    settle();
    view().userNameList()->userNameArray() = {"kept"};
    view().changeTip()->showTip();
    view().mandatoryTip()->showTip(1);
    controller->setListData();

    // clearDate empties the fields and hides the tip, the mandatory prompt and the list. It leaves
    // the trial-found prompt, the list's names and the code-6 record as they were. Without an
    // install marker, quick play shows and the sign-in button sits at y 348.
    controller->clearDate();
    EXPECT_EQ(view().userNameField()->getStr(), "");
    EXPECT_EQ(view().passwordField()->getStr(), "");
    EXPECT_EQ(tip(), "none");
    EXPECT_TRUE(view().mandatoryTip()->isHidden());
    EXPECT_FALSE(view().changeTip()->isHidden());  // left to the registration
    EXPECT_TRUE(view().userNameList()->view()->isHidden());
    EXPECT_EQ(view().userNameList()->userNameArray(), std::vector<std::string>{"kept"});
    EXPECT_EQ(controller->erromes().size(), 1u);
    EXPECT_FALSE(view().quickPlayActionBtn()->isHidden());
    EXPECT_EQ(view().loadingActionBtn()->frame(), ui::Rect(32.5, 348, 255, 50));

    // Writes the marker's content at its path, which from then on hides quick play.
    ASSERT_TRUE(std::ofstream(InstallMarker::path()) << InstallMarker::kContent);
    // Two showings check that the change lasts. Each time the sign-in button moves down to y 390
    // with the stretchable confirmBtn2 picture.
    for (int showing = 0; showing < 2; ++showing) {
        controller->clearDate();
        EXPECT_TRUE(view().quickPlayActionBtn()->isHidden());
        const auto picture =
            view().loadingActionBtn()->backgroundImageForState(ui::ControlState::Normal);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->file().filename(), "confirmBtn2.png");
        EXPECT_TRUE(picture->isStretchable());
        EXPECT_EQ(view().loadingActionBtn()->frame(), ui::Rect(32.5, 390, 255, 50));
    }
}

// A 480 by 320 window with a root controller is launched. At push time the hub has the root view's
// size shifted 20 points left. The tap also takes the keyboard away and sends nothing.
TEST_F(SignInScreenTest, TheForgottenPasswordEntryPushesTheHubSizedByTheRootView) {
    auto app = std::make_shared<AppWithWindow>();
    app->window_ = std::make_shared<ui::Window>(ui::Rect(0, 0, 480, 320));
    auto root = std::make_shared<ui::ViewController>();
    root->view()->setFrame(ui::Rect(0, 0, 480, 320));
    app->window_->setRootViewController(root);
    ui::Application::shared().launch(app);

    auto atPush = std::make_shared<testing_support::FramesAtPush>();
    navigation->setDelegate(atPush);
    ASSERT_TRUE(view().passwordField()->textField()->becomeFirstResponder());
    player.tap(*view().forgetPasswordBtn());
    EXPECT_EQ(navigation->topViewController(), pushed.hub);
    EXPECT_EQ(navigation->lastTransitionAnimation(), ui::Animated::Yes);
    // atPush->frames is compared with the hub's frame at the moment it was pushed.
    EXPECT_EQ(atPush->frames, (std::vector<ui::Rect>{ui::Rect(-20, 0, 480, 320)}));
    // The stack then shows it on its whole bounds, whatever frame the sign-in screen gave it.
    EXPECT_EQ(pushed.hub->view()->frame(), navigation->view()->bounds());
    EXPECT_FALSE(view().passwordField()->textField()->isFirstResponder());
    EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
