// Purchases end to end: the application as the player runs it (its bundle, its window, the
// desktop backend), the sandbox's pay server in the test's process on a free port, clicks and
// keys from the X server's test extension. Each method ends in the alert or the panel the
// player would see, and the window is written to build/test/purchase-screenshots/.
#include <X11/keysym.h>
#include <httplib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/AppDelegate.h"
#include "libs/ZEpay/ZE_PaySDK.h"
#include "libs/ZEuser/ZeUserSDK.h"
#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEpay/centre/PayDialogue.h"
#include "libs/ZEpay/centre/PaymentMethodGrid.h"
#include "libs/ZEpay/centre/PrepaidCardForm.h"
#include "libs/ZEpay/widgets/CustomTextFieldEx.h"
#include "libs/ZEpay/widgets/ProgressView.h"
#include "libs/ZEpay/widgets/StateView.h"
#include "libs/ZEpay/widgets/SuccessVIew.h"
#include "libs/ZEpay/widgets/TopView.h"
#include "platform/desktop/DesktopApplication.h"
#include "platform/desktop/DisplayMapping.h"
#include "platform/desktop/MainContext.h"
#include "platform/desktop/SandboxCardPaymentView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/web/WebView.h"
#include "settings/AppSettings.h"
#include "tests/desktop/SessionBus.h"
#include "tests/desktop/PageScript.h"
#include "tests/desktop/XTestInput.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/UiTest.h"
#include "tools/sandbox/PayServer.h"
#include "tools/sandbox/UpdateServer.h"

namespace {

using testing_support::XTestInput;

constexpr double kBoundSeconds = 30;
constexpr int kScale = 2;  // a phone's pixels per point, the application's default

bool waitFor(const std::function<bool()>& condition) {
    return desktop::MainContext::runUntil(condition, kBoundSeconds);
}

// The alerts on screen, as "title / message".
std::vector<std::string> shownAlerts() {
    std::vector<std::string> shown;
    for (const auto& alert : ui::Application::shared().alerts()) {
        if (alert->isVisible()) shown.push_back(alert->title().value_or("") + " / " + alert->message().value_or(""));
    }
    return shown;
}

class PurchaseTest : public ::testing::Test {
protected:
    ~PurchaseTest() override {
        application.reset();
        testing_support::resetUiModel();
        http.stop();
        if (serving.joinable()) serving.join();
    }

    // The sandbox's update and pay servers on a free port; the application's settings point
    // there.
    void startServers() {
        settings = buildSettings();
        const int port = http.bind_to_any_port("127.0.0.1");
        const std::string base = "http://127.0.0.1:" + std::to_string(port);
        settings.updateServerAddress = base + "/interface/appid2plist.php";
        settings.payServerBaseAddress = base;
        update = std::make_unique<UpdateServer>("https://example.invalid/install.plist", "1.0.1");
        update->mount(http);
        pay = std::make_unique<PayServer>(settings, PayServer::Options{});
        pay->mount(http);
        serving = std::thread([this] { http.listen_after_bind(); });
    }

    // The application on its own bundle; with the Alipay client app's stand-in when asked.
    void launch(bool withAlipayClient) {
        startServers();
        desktop::Options options;
        options.home = home.path();
        options.bundle = std::filesystem::path(DIZUVODOVA_SOURCE_DIR) / "resources";
        if (withAlipayClient) {
            options.alipayClient =
                std::filesystem::path(DIZUVODOVA_BINARY_DIR) / "tools" / "sandbox" / "alipay-client";
        }
        const AppSettings shellSettings = settings;
        application = std::make_unique<desktop::DesktopApplication>(
            options, [shellSettings] { return std::make_shared<AppDelegate>(shellSettings); },
            withAlipayClient ? desktop::DesktopApplication::Instance::SingleInSession
                             : desktop::DesktopApplication::Instance::NonUnique);
        ASSERT_TRUE(application->start());
        ASSERT_TRUE(waitFor([&] {
            // Complete, and laid out in the window.
            application->stage()->sync();
            return evaluate("document.querySelector('button.buy') && innerWidth > 0 && document.readyState") ==
                   "complete";
        }))
            << "the game page did not load";
        // After the version check the sign-in panel covers the page; the player closes it.
        const auto accounts = ZeUserSDK::instance();
        ASSERT_TRUE(waitFor([&] { return !accounts->shardView()->isHidden(); })) << "no sign-in panel";
        accounts->closeTest();
        application->stage()->sync();
    }

    std::string evaluate(const std::string& script) const {
        auto delegate = std::dynamic_pointer_cast<AppDelegate>(ui::Application::shared().delegate());
        auto page = delegate ? delegate->viewController()->webView() : nullptr;
        return page ? testing_support::evaluateInPage(*page, script) : "";
    }

    // A click of the player on the game page's purchase button.
    void buy() {
        const std::string centre = evaluate(
            "(function(){var b=document.querySelector('button.buy');b.scrollIntoView();"
            "var r=b.getBoundingClientRect();return Math.round(r.left+r.width/2)+','+"
            "Math.round(r.top+r.height/2);})()");
        const auto comma = centre.find(',');
        ASSERT_NE(comma, std::string::npos) << centre;
        XTestInput::click(std::stoi(centre.substr(0, comma)) * kScale, std::stoi(centre.substr(comma + 1)) * kScale);
        ASSERT_TRUE(waitFor([&] { return !facade()->isHidden() && !page().methodGrid().paymentViewArray().empty(); }))
            << "the payment centre did not offer its methods";
        application->stage()->sync();
    }

    // A click of the player on a native view, wherever the window shows it.
    void tap(const ui::View& view) {
        application->stage()->sync();
        const auto centre = view.convertPointToView(view.bounds().center(), nullptr);
        const desktop::DisplayMapping mapping(ui::Screen::main().bounds().size,
                                              ui::Application::shared().statusBarOrientation());
        const auto point = mapping.toDisplay(centre);
        XTestInput::click(static_cast<int>(point.x * kScale), static_cast<int>(point.y * kScale));
    }

    void tapMethod(const std::string& code) {
        for (const auto& button : page().methodGrid().paymentViewArray()) {
            const auto& method = page().dialogue().payTypeList().at(static_cast<std::size_t>(button->tag()));
            if (method.value("code", "") == code) return tap(*button);
        }
        ADD_FAILURE() << "no method " << code;
    }

    void typeDigits(ui::TextField& field, const std::string& digits) {
        tap(field);
        ASSERT_TRUE(waitFor([&] { return field.isFirstResponder(); }));
        for (const char digit : digits) XTestInput::pressKey(XK_0 + static_cast<unsigned long>(digit - '0'));
        ASSERT_TRUE(waitFor([&] { return field.text() == digits; }));
    }

    bool alertShown(const std::string& alert) const {
        const auto shown = shownAlerts();
        return std::find(shown.begin(), shown.end(), alert) != shown.end();
    }

    void screenshot(const std::string& name) {
        application->stage()->sync();
        const auto folder = std::filesystem::path(DIZUVODOVA_BINARY_DIR) / "purchase-screenshots";
        std::filesystem::create_directories(folder);
        std::optional<bool> written;
        application->stage()->writeScreenshot(folder / (name + ".png"), [&](bool done) { written = done; });
        ASSERT_TRUE(waitFor([&] { return written.has_value(); }));
        EXPECT_TRUE(*written) << name;
    }

    static std::shared_ptr<ZE_PaySDK> facade() { return ZE_PaySDK::instance(); }
    static BottomView& page() { return *facade()->bom(); }

    testing_support::TemporaryFolder home;
    AppSettings settings;
    httplib::Server http;
    std::unique_ptr<UpdateServer> update;
    std::unique_ptr<PayServer> pay;
    std::thread serving;
    std::unique_ptr<desktop::DesktopApplication> application;
};

// The client app's stand-in decides by itself and returns through the running instance.
class AlipayClientPurchaseTest : public PurchaseTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AlipayClientPurchaseTest, ClientAppsReturnEndsInItsAlert) {
    const std::string choice = GetParam();
    testing_support::SessionBus bus;
    setenv("DIZUVODOVA_SANDBOX_ALIPAY_CHOICE", choice.c_str(), 1);
    // The returning program is built with the sanitizers too.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    setenv("UBSAN_OPTIONS", "suppressions=" DIZUVODOVA_SOURCE_DIR "/tests/desktop/ubsan-suppressions.txt", 1);
    setenv("DIZUVODOVA_SILENT", "1", 1);
    launch(true);
    buy();
    tapMethod("alipaywap");

    const std::string alert = choice == "pay" ? "充值成功 / 祝您玩得尽兴！" : "充值失败 / ";
    ASSERT_TRUE(waitFor([&] { return alertShown(alert); })) << "no alert " << alert;
    EXPECT_TRUE(facade()->isHidden()) << "the game takes its taps back";
    screenshot("alipay-client-" + choice);
}

INSTANTIATE_TEST_SUITE_P(Choices, AlipayClientPurchaseTest, ::testing::Values("pay", "cancel"));

TEST_F(PurchaseTest, WithoutTheClientAppAlipayOpensTheWebCashier) {
    launch(false);
    buy();
    tapMethod("alipaywap");

    auto& cashier = *page().stateView()->webView();
    ASSERT_TRUE(waitFor([&] {
        return !page().stateView()->isHidden() && !cashier.isHidden() &&
               cashier.currentUrl().find("/zepay/sdkpay") != std::string::npos;
    })) << "the web cashier did not show";
    EXPECT_TRUE(page().waitProgress()->isHidden());
    screenshot("web-cashier");

    cashier.stringByEvaluatingJavaScriptFromString("document.getElementById('pay').click()");
    ASSERT_TRUE(waitFor([&] {
        return testing_support::evaluateInPage(cashier, "document.body.innerText").find("支付成功") !=
               std::string::npos;
    })) << "the cashier did not take the payment";
    screenshot("web-cashier-paid");
    tap(*facade()->top()->rightBtn());
    ASSERT_TRUE(waitFor([&] { return facade()->isHidden(); }));
}

class CardNetworkPurchaseTest : public PurchaseTest,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(CardNetworkPurchaseTest, CardScreensReportEndsInItsAlert) {
    const std::string outcome = GetParam();
    launch(false);
    buy();
    tapMethod("unionpay");

    auto root = std::dynamic_pointer_cast<ui::NavigationController>(
        ui::Application::shared().delegate()->window()->rootViewController());
    ASSERT_TRUE(root);
    ASSERT_TRUE(waitFor([&] { return root->viewControllers().size() == 2; })) << "no card screen";
    auto& screen = dynamic_cast<desktop::SandboxCardPaymentView&>(*root->topViewController()->view());
    screenshot("card-network-screen");
    tap(outcome == "paid" ? *screen.payButton() : *screen.refuseButton());

    const std::string alert = outcome == "paid" ? "充值成功 / 祝您玩得尽兴！" : "充值失败 / 余额不足";
    ASSERT_TRUE(waitFor([&] { return alertShown(alert); })) << "no alert " << alert;
    EXPECT_TRUE(facade()->isHidden()) << "the game takes its taps back";
    screenshot("card-network-" + outcome);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, CardNetworkPurchaseTest, ::testing::Values("paid", "failed"));

TEST_F(PurchaseTest, APrepaidCardEndsOnTheOrderSubmittedPanel) {
    launch(false);
    buy();
    tapMethod("szx");
    ASSERT_TRUE(waitFor([&] { return !page().cardForm().cardInfoView()->isHidden(); }));
    ASSERT_FALSE(page().cardForm().chooseMoneyArray().empty());

    tap(*page().cardForm().chooseMoneyArray().front());
    ASSERT_TRUE(waitFor([&] { return page().cardForm().selectPayMoney() == 0; }));
    typeDigits(*page().cardForm().userNameField()->textField(), "12345678901234567");
    typeDigits(*page().cardForm().passwordField()->textField(), "123456789012345678");
    page().cardForm().removeTextFieldResponder();
    tap(*page().cardForm().submitBtn());

    ASSERT_TRUE(waitFor([&] {
        return !page().stateView()->isHidden() && !page().stateView()->suc()->isHidden();
    })) << "no order-submitted panel";
    screenshot("prepaid-card-submitted");
    tap(*facade()->top()->rightBtn());
    ASSERT_TRUE(waitFor([&] { return facade()->isHidden(); }));
}

}  // namespace
