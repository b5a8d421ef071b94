#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <any>
#include <cctype>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "libs/ZEpay/ServiceRequest.h"
#include "libs/ZEpay/ZE_PaySDK.h"
#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEpay/widgets/CustomTextFieldEx.h"
#include "libs/ZEpay/widgets/TopView.h"
#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/screens/ZEuser_LoadingViewController.h"
#include "libs/ZEuser/screens/ZEuser_RegisterViewController.h"
#include "libs/ZEuser/security/ZEuser_ChangePasswordViewController.h"
#include "libs/ZEuser/xDatabase/HistoryManage.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Value.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "tests/sandbox/AccountServerFixture.h"
#include "tests/support/Player.h"
#include "tests/support/ServingThread.h"
#include "tests/support/SecretScan.h"
#include "tests/support/StandardErrorCapture.h"
#include "tests/support/UiTest.h"
#include "tests/support/libraries/LibraryObjects.h"
#include "tools/sandbox/PayServer.h"

namespace {

using nlohmann::json;
using testing_support::SecretScan;

// Passwords with characters that change when percent-escaped or written into JSON.
constexpr const char* kName = "keeper07";
constexpr const char* kPassword = R"(Pa"ss\w@rd+1)";
constexpr const char* kWrongPassword = "Wr0ng/Pass#9";
constexpr const char* kNewPassword = "N3w&Pa=ss%?7";
// A prepaid card the pay server takes: digits only. Digits read the same in every form they
// travel in, so the scan finds them inside the request's JSON too.
constexpr const char* kCardNumber = "60138842970315526";
constexpr const char* kCardPassword = "917340265581230479";

TEST(SecretScanTest, FindsASecretInEveryFormItTravelsIn) {
    SecretScan scan;
    scan.add("password", R"(a"b\c@d/e+f)");
    const std::vector<std::string> lines = {
        R"(clear a"b\c@d/e+f)", "percent a%22b%5Cc%40d%2Fe%2Bf",
        "url a%22b%5Cc@d/e+f",  R"(json {"p":"a\"b\\c@d/e+f"})",
        "nothing here",
    };
    EXPECT_THAT(scan.findings(lines),
                testing::ElementsAre(testing::StartsWith("password in: clear"),
                                     testing::StartsWith("password (percent-escaped) in:"),
                                     testing::StartsWith("password (URL-escaped) in:"),
                                     testing::StartsWith("password (in JSON) in:")));
}

TEST(StandardErrorCaptureTest, HoldsWhatAnyWriterPutOnStandardError) {
    std::vector<std::string> lines;
    {
        testing_support::StandardErrorCapture capture;
        std::cerr << "from the stream\n";
        std::fprintf(stderr, "from stdio\n");
        lines = capture.lines();
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"from the stream", "from stdio"}));
}

// The account screens of a phone against the sandbox's account server, with the resources
// folder as the bundle and a fresh home for the saved logins. Everything the product logs, and
// everything written to standard error, is kept for the scan.
class NoSecretInLogsTest : public AccountServerFixture {
protected:
    NoSecretInLogsTest() : previousBundleRoot_(ns::Bundle::main().root()) {
        ns::RunLoop::main().setClock(uiClock);
        testing_support::resetUiModel();
        ns::Bundle::main().setRoot(std::filesystem::path(DIZUVODOVA_SOURCE_DIR) / "resources");
        ns::Sandbox::shared().setHome(home.path());
        testing_support::resetLibraryObjects();
        AppSettings client = settings;
        client.accountBaseAddress = accountBaseAddress();
        transport = ServiceUserRequest::create(client);
        scan.add("the account DES key", settings.accountDesKey);
        scan.add("the password", kPassword);
        scan.add("the mistyped password", kWrongPassword);
        scan.add("the new password", kNewPassword);
    }
    ~NoSecretInLogsTest() override {
        testing_support::resetLibraryObjects();
        ns::Sandbox::shared().setHome({});
        ns::Bundle::main().setRoot(previousBundleRoot_);
        testing_support::resetUiModel();
        ns::RunLoop::main().setClock(std::make_shared<ns::SystemClock>());
    }

    bool answered() {
        return ns::RunLoop::main().runUntil([&] { return transport->requestsInFlight() == 0; }, 10);
    }
    // Taps the button and waits for every request it sent.
    void tapAndWait(ui::View& button) {
        player.tap(button);
        ASSERT_TRUE(answered());
    }
    void type(CustomField& field, const std::string& text) {
        field.setStr("");
        ASSERT_TRUE(player.type(*field.textField(), text));
    }
    // The current account's value, also kept as a secret under the name given.
    std::string keepAccountSecret(const std::string& key, const std::string& name) {
        const auto value = UserInfo::getUserInfoText(key).value_or("");
        EXPECT_FALSE(value.empty()) << key;
        if (!value.empty()) scan.add(name, value);
        return value;
    }

    std::shared_ptr<ns::ManualClock> uiClock = std::make_shared<ns::ManualClock>();
    testing_support::Player player{uiClock};
    testing_support::TemporaryFolder home;
    std::shared_ptr<ServiceUserRequest> transport;
    SecretScan scan;

private:
    std::filesystem::path previousBundleRoot_;
};

TEST_F(NoSecretInLogsTest, AccountScreensLogNoPasswordTokenOrKey) {
    testing_support::StandardErrorCapture standardError;
    ns::LogCapture logged;

    // Sign-in as the root of the stack; its registration screen made as the facade makes it.
    std::shared_ptr<ZEuser_RegisterViewController> registration;
    const auto signIn = ZEuser_LoadingViewController::create(
        {.transport = transport, .makeRegisterScreen = [&] {
             registration = ZEuser_RegisterViewController::create(transport);
             return ZEuser_LoadingViewController::RegisterScreen{
                 registration, [screen = registration](int model) {
                     screen->clearDate();
                     screen->setModel(model);
                 }};
         }});
    const auto navigation = std::make_shared<ui::NavigationController>(signIn);
    navigation->view()->setFrame(ui::Rect(0, 0, 320, 480));
    signIn->view()->setFrame(ui::Rect(0, 0, 320, 480));
    std::vector<json> signIns;
    const auto observer = ns::NotificationCenter::defaultCenter().addObserver(
        ZEuser_LoadingViewController::kLoginNotification, nullptr,
        [&](const ns::Notification& notification) {
            const auto* data = std::any_cast<json>(&notification.object);
            signIns.push_back(data ? *data : json());
        });
    const auto keepSignInSecrets = [&](const std::string& when) {
        ASSERT_FALSE(signIns.empty());
        for (const char* key : {"token", "token_key"}) {
            const auto value = ns::Value::stringForKey(signIns.back(), key).value_or("");
            ASSERT_FALSE(value.empty()) << key << " " << when;
            scan.add("the " + std::string(key) + " " + when, value);
        }
    };
    const auto& signInView = *signIn->loadingView();
    signIn->getUserList();
    ASSERT_TRUE(answered());

    // Registration: the name check when the name field is left, then the registration.
    tapAndWait(*signInView.registerBtn());
    ASSERT_EQ(navigation->topViewController(), registration);
    const auto& form = *registration->registerView();
    type(*form.userNameField(), kName);
    type(*form.passwordField(), kPassword);
    type(*form.passwordAgainField(), kPassword);
    tapAndWait(*form.registerActionBtn());
    keepAccountSecret("uesr_token", "the token after registration");
    keepAccountSecret("service_token_key", "the token key after registration");

    // Sign-in: a mistyped password, the right one, then the saved account's blanks and token.
    navigation->popToRootViewController(ui::Animated::No);
    signIn->clearDate();
    type(*signInView.userNameField(), kName);
    type(*signInView.passwordField(), kWrongPassword);
    tapAndWait(*signInView.loadingActionBtn());
    ASSERT_TRUE(signIns.empty());
    type(*signInView.passwordField(), kPassword);
    tapAndWait(*signInView.loadingActionBtn());
    keepSignInSecrets("of the sign-in");
    signIn->clearDate();
    signInView.userNameList()->userNameArray() = {kName};
    signIn->userClickName(0);
    tapAndWait(*signInView.loadingActionBtn());
    ASSERT_EQ(signIns.size(), 2u);
    keepSignInSecrets("of the saved account's sign-in");

    // The password change, then a sign-in with the new password.
    const auto change = SecurityViewController::make<ZEuser_ChangePasswordViewController>();
    change->setRequestSender(transport);
    change->clearDate();
    navigation->pushViewController(change, ui::Animated::No);
    change->view()->setFrame(ui::Rect(0, 0, 320, 480));
    change->view()->layoutIfNeeded();
    const auto& changeView = *change->cpView();
    type(*changeView.oldPassword(), kPassword);
    type(*changeView.theNewPassword(), kNewPassword);
    type(*changeView.theNewAgainPassword(), kNewPassword);
    tapAndWait(*changeView.submitActionBtn());
    ASSERT_TRUE(change->isSuccess());
    keepAccountSecret("uesr_token", "the token after the password change");
    navigation->popToRootViewController(ui::Animated::No);
    signIn->clearDate();
    type(*signInView.userNameField(), kName);
    type(*signInView.passwordField(), kNewPassword);
    tapAndWait(*signInView.loadingActionBtn());
    ASSERT_EQ(signIns.size(), 3u);
    keepSignInSecrets("of the sign-in with the new password");

    EXPECT_THAT(scan.findings(logged.lines()), testing::IsEmpty());
    EXPECT_THAT(scan.findings(standardError.lines()), testing::IsEmpty());
}

// The pay server on a free port of its own. Keeps every request it answered, with the answer,
// as the test's own record: nothing of it is logged. A request is on the record before its
// answer leaves, so whatever the client saw of an answer, the record holds.
class RecordedPayServer {
public:
    struct Exchange {
        std::string path;
        std::string sign;
        std::string body;
        json answer;
    };

    explicit RecordedPayServer(const AppSettings& settings) : pay_(settings, {}) {
        http_.set_keep_alive_max_count(1);  // the client's kept connection would hold the stop
        pay_.mount(http_);
        http_.set_post_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
            const std::scoped_lock lock(mutex_);
            exchanges_.push_back({request.path, request.get_param_value("sign"), request.body,
                                  json::parse(response.body, nullptr, false)});
        });
        serving_ = std::make_unique<testing_support::ServingThread>(http_);
    }
    RecordedPayServer(const RecordedPayServer&) = delete;
    RecordedPayServer& operator=(const RecordedPayServer&) = delete;

    std::string baseAddress() const { return serving_->url(); }
    std::vector<Exchange> exchanges() const {
        const std::scoped_lock lock(mutex_);
        return exchanges_;
    }

private:
    PayServer pay_;
    httplib::Server http_;
    mutable std::mutex mutex_;
    std::vector<Exchange> exchanges_;
    std::unique_ptr<testing_support::ServingThread> serving_;  // stops first
};

class Game : public ZE_PaySDKDelegate {
public:
    void userBehavior(int behavior) override { behaviors.push_back(behavior); }
    bool told(int behavior) const {
        return std::ranges::find(behaviors, behavior) != behaviors.end();
    }
    std::vector<int> behaviors;
};

// The payment centre of a phone against the sandbox's pay server, next to the account server,
// with keys of its own that no other setting shares.
class NoSecretInPurchaseLogsTest : public NoSecretInLogsTest {
protected:
    NoSecretInPurchaseLogsTest() {
        paySettings.payRequestSignKey = "Rq5Sg8Kw2Lm4Np6Qt9Vx";
        paySettings.payDesKeySuffix = "j4";
        paySettings.phone.orderSignKey = "Or7dE3rS1gN5kE9yPh2oN4eX6mQ8tZ0a";
        pay = std::make_unique<RecordedPayServer>(paySettings);
        paySettings.payServerBaseAddress = pay->baseAddress();
        facade = ZE_PaySDK::create(paySettings, ServiceRequest::create());
        facade->setFrame(ui::Rect(0, 0, 480, 320));
        facade->layoutIfNeeded();
        facade->setZe_delegate(game);
        scan.add("the pay request-signing key", paySettings.payRequestSignKey);
        scan.add("the order-signing key", paySettings.phone.orderSignKey);
        scan.add("the card number", kCardNumber);
        scan.add("the card password", kCardPassword);
    }

    BottomView& page() { return *facade->bom(); }
    static bool waitFor(const std::function<bool()>& condition) {
        return ns::RunLoop::main().runUntil(condition, 10);
    }

    // The game hands the centre an order signed as its server signs it; the centre has the
    // pay server's answer once its token is in.
    void order(const std::string& dealseq) {
        ZE_PaySDK::Dictionary order = {{"game", "1001"},    {"uid", "u7"}, {"subject", "60金币"},
                                       {"fee", "6"},        {"v", "1.3"},  {"d", "iPhone"},
                                       {"dealseq", dealseq}};
        auto sign = ZE_PaySDK::getMD5(ZE_PaySDK::getMD5Str(order) + paySettings.phone.orderSignKey);
        std::ranges::transform(sign, sign.begin(), [](unsigned char c) { return std::tolower(c); });
        order["sign"] = sign;
        facade->setValue(order);
        ASSERT_TRUE(waitFor([&] { return page().dataMap().contains("token"); })) << dealseq;
    }
    void tapMethod(const std::string& code) {
        for (const auto& button : page().paymentViewArray()) {
            const auto& method = page().payTypeList().at(static_cast<std::size_t>(button->tag()));
            if (method.value("code", "") == code) {
                ASSERT_TRUE(player.tap(*button)) << code;
                return;
            }
        }
        FAIL() << "no method " << code;
    }
    void type(CustomTextFieldEx& field, const std::string& text) {
        ASSERT_TRUE(player.type(*field.textField(), text));
    }
    // What the request carried, opened with the key cut from its sign.
    std::string plainText(const RecordedPayServer::Exchange& exchange) const {
        const auto cipher = crypto::base64Decode(exchange.body);
        if (!cipher) return {};
        return crypto::desCbcDecrypt(*cipher, desKey(exchange), paySettings.envelopeIv).value_or("");
    }
    std::string desKey(const RecordedPayServer::Exchange& exchange) const {
        return exchange.sign.substr(6, 6) + paySettings.payDesKeySuffix;
    }

    AppSettings paySettings = settings;
    std::unique_ptr<RecordedPayServer> pay;
    std::shared_ptr<Game> game = std::make_shared<Game>();
    std::shared_ptr<ZE_PaySDK> facade;
};

TEST_F(NoSecretInPurchaseLogsTest, PurchaseLogsNoCardKeyOrToken) {
    testing_support::StandardErrorCapture standardError;
    ns::LogCapture logged;

    // A prepaid card: the method, the first amount, the card, the submit.
    order("p20261215a");
    tapMethod("szx");
    ASSERT_FALSE(page().chooseMoneyArray().empty());
    player.tap(*page().chooseMoneyArray().front());
    ASSERT_EQ(page().selectPayMoney(), 0);
    type(*page().userNameField(), kCardNumber);
    type(*page().passwordField(), kCardPassword);
    player.tap(*page().submitBtn());
    ASSERT_TRUE(waitFor([&] { return game->told(ZE_PaySDK::kPrepaidCardAccepted); }));

    // The player closes the centre; a new order goes to the web cashier.
    player.tap(*facade->top()->rightBtn());
    ASSERT_TRUE(facade->isHidden());
    order("p20261215b");
    tapMethod("alipaywap");
    ASSERT_TRUE(waitFor([&] { return game->told(ZE_PaySDK::kWebCashierShown); }));

    // Every step reached the pay server and was taken there.
    const auto exchanges = pay->exchanges();
    std::vector<std::string> paths;
    for (const auto& exchange : exchanges) {
        paths.push_back(exchange.path);
        EXPECT_EQ(exchange.answer["result"]["code"], 0) << exchange.path;
        ASSERT_GE(exchange.sign.size(), 12u) << exchange.path;
        scan.add("the DES key of " + exchange.path, desKey(exchange));
    }
    ASSERT_EQ(paths, (std::vector<std::string>{"/zepay/sdkps", "/zepay/sdkmpd", "/zepay/sdkps",
                                               "/zepay/sdkmd"}));
    const std::string cardToken = exchanges[0].answer.value("token", "");
    const std::string cashierToken = exchanges[2].answer.value("token", "");
    ASSERT_FALSE(cardToken.empty());
    ASSERT_FALSE(cashierToken.empty());
    scan.add("the pay token of the card order", cardToken);
    scan.add("the pay token of the web cashier's order", cashierToken);
    const json card = {{"cardfee", "10.00"}, {"cardnum", kCardNumber}, {"cardpwd", kCardPassword}};
    EXPECT_EQ(plainText(exchanges[1]), "token=" + cardToken + "&paytype=szx&reqdata=" + card.dump());
    EXPECT_EQ(plainText(exchanges[3]), "token=" + cashierToken + "&paytype=alipaywap");

    EXPECT_THAT(scan.findings(logged.lines()), testing::IsEmpty());
    EXPECT_THAT(scan.findings(standardError.lines()), testing::IsEmpty());
}

}  // namespace
