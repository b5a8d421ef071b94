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
#include "tests/desktop/XWindowPixels.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/UiTest.h"
#include "tools/sandbox/PayServer.h"
#include "tools/sandbox/UpdateServer.h"

namespace {

using testing_support::XTestInput;
using testing_support::XWindowPixels;

constexpr double kBoundSeconds = 30;
constexpr int kScale = 2;  // a phone's pixels per point, the application's default
constexpr std::uint32_t kCashierPayColour = 0x1a8fe3;   // the sandbox cashier's pay button
constexpr std::uint32_t kCloseButtonColour = 0xd9534f;  // the cashier window's close button
constexpr std::uint32_t kCardPayColour = 0xc8202d;      // the card screen's pay button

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
    void startServers(PayServer::Options payOptions = {}) {
        settings = buildSettings();
        const int port = http.bind_to_any_port("127.0.0.1");
        const std::string base = "http://127.0.0.1:" + std::to_string(port);
        settings.updateServerAddress = base + "/interface/appid2plist.php";
        settings.payServerBaseAddress = base;
        update = std::make_unique<UpdateServer>("https://example.invalid/install.plist", "1.0.1");
        update->mount(http);
        pay = std::make_unique<PayServer>(settings, payOptions);
        pay->mount(http);
        serving = std::thread([this] { http.listen_after_bind(); });
    }

    // The application on its own bundle; with the Alipay client app's stand-in when asked.
    void launch(bool withAlipayClient, PayServer::Options payOptions = {}) {
        startServers(payOptions);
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

    // A click of the player on the game page's purchase button; the centre offers its methods, or
    // else shows what `shown` waits for.
    void buy(const std::function<bool()>& shown = [] { return !page().paymentViewArray().empty(); }) {
        const std::string centre = evaluate(
            "(function(){var b=document.querySelector('button.buy');b.scrollIntoView();"
            "var r=b.getBoundingClientRect();return Math.round(r.left+r.width/2)+','+"
            "Math.round(r.top+r.height/2);})()");
        const auto comma = centre.find(',');
        ASSERT_NE(comma, std::string::npos) << centre;
        XTestInput::click(std::stoi(centre.substr(0, comma)) * kScale, std::stoi(centre.substr(comma + 1)) * kScale);
        ASSERT_TRUE(waitFor([&] { return !facade()->isHidden() && shown(); }))
            << "the payment centre did not show";
        application->stage()->sync();
    }

    // Where the window shows a point of a view, in window pixels.
    static std::pair<int, int> shownAt(const ui::View& view, ui::Point inView) {
        const auto onScreen = view.convertPointToView(inView, nullptr);
        const desktop::DisplayMapping mapping(ui::Screen::main().bounds().size,
                                              ui::Application::shared().statusBarOrientation());
        const auto point = mapping.toDisplay(onScreen);
        return {static_cast<int>(point.x * kScale), static_cast<int>(point.y * kScale)};
    }

    // A click of the player on a native view, wherever the window shows it.
    void tap(const ui::View& view) {
        application->stage()->sync();
        const auto [x, y] = shownAt(view, view.bounds().center());
        XTestInput::click(x, y);
    }

    // Where the window shows the centre of an element of a page, in window pixels.
    std::pair<int, int> elementShownAt(web::WebView& page, const std::string& selector) {
        // Once the engine has its place, the page is laid out for it.
        const auto width = std::to_string(static_cast<int>(page.bounds().width()));
        EXPECT_TRUE(waitFor([&] {
            application->stage()->sync();
            return testing_support::evaluateInPage(page, "String(innerWidth)") == width;
        })) << "the page never got its width";
        const std::string centre = testing_support::evaluateInPage(
            page, "(function(){var r=document.querySelector('" + selector +
                      "').getBoundingClientRect();return (r.left+r.width/2)+','+(r.top+r.height/2);})()");
        const auto comma = centre.find(',');
        if (comma == std::string::npos) return {-1, -1};
        // A CSS pixel of the page is a point of the view.
        return shownAt(page, ui::Point{std::stod(centre.substr(0, comma)), std::stod(centre.substr(comma + 1))});
    }

    // Waits until the window, as the X server shows it, has the colour at the place.
    ::testing::AssertionResult showsColour(std::pair<int, int> at, std::uint32_t colour) {
        std::uint32_t shown = 0;
        if (waitFor([&] {
                application->stage()->sync();
                return XWindowPixels::near(shown = XWindowPixels::colourAt(at.first, at.second), colour);
            })) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the window shows " << std::hex << shown << " at " << std::dec
                                             << at.first << "," << at.second << ", not " << std::hex << colour;
    }

    void tapMethod(const std::string& code) {
        for (const auto& button : page().paymentViewArray()) {
            const auto& method = page().payTypeList().at(static_cast<std::size_t>(button->tag()));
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

    // The window as the X server shows it, for a person to look at.
    void screenshot(const std::string& name) {
        application->stage()->sync();
        const auto file = std::filesystem::path(DIZUVODOVA_BINARY_DIR) / "purchase-screenshots" / (name + ".png");
        EXPECT_TRUE(XWindowPixels::save(file)) << name;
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
    const auto payButton = elementShownAt(cashier, "#pay");
    EXPECT_TRUE(showsColour(payButton, kCashierPayColour)) << "the cashier page is not on screen";
    screenshot("web-cashier");

    XTestInput::click(payButton.first, payButton.second);
    ASSERT_TRUE(waitFor([&] {
        return testing_support::evaluateInPage(cashier, "document.body.innerText").find("支付成功") !=
               std::string::npos;
    })) << "the cashier did not take the payment";
    screenshot("web-cashier-paid");
    tap(*facade()->top()->rightBtn());
    ASSERT_TRUE(waitFor([&] { return facade()->isHidden(); }));
}

TEST_F(PurchaseTest, TheWholeOrderCashierShowsInItsWindowWithItsCloseButton) {
    launch(false, PayServer::Options{.wholeOrderCashier = true});
    auto& panel = *page().stateView();
    auto& cashier = *panel.webView();
    buy([&] { return !cashier.isHidden() && cashier.currentUrl().find("/zepay/sdkpay") != std::string::npos; });
    EXPECT_TRUE(facade()->top()->isHidden()) << "the cashier takes the whole centre";
    ASSERT_FALSE(panel.closeBtn()->isHidden());

    EXPECT_TRUE(showsColour(elementShownAt(cashier, "#pay"), kCashierPayColour)) << "the cashier page is not on screen";
    // The panel places the window and its close button at its next layout pass.
    panel.setNeedsLayout();
    panel.layoutIfNeeded();
    // The close button lies over the page's top right corner, and shows on both sides of its edge.
    const auto& close = *panel.closeBtn();
    const double across = close.bounds().width() / 2;
    for (const double down : {close.bounds().height() * 0.2, close.bounds().height() * 0.8}) {
        EXPECT_TRUE(showsColour(shownAt(close, {across, down}), kCloseButtonColour)) << down;
    }
    screenshot("whole-order-cashier");

    tap(close);
    ASSERT_TRUE(waitFor([&] { return facade()->isHidden(); }));
    EXPECT_FALSE(facade()->top()->isHidden());
    screenshot("whole-order-cashier-closed");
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
    // Upright: the pay button's left and right ends lie on one row of the window.
    const auto& pay = *screen.payButton();
    for (const double across : {0.1, 0.9}) {
        EXPECT_TRUE(showsColour(shownAt(pay, {pay.bounds().width() * across, pay.bounds().height() / 2}), kCardPayColour))
            << across;
    }
    EXPECT_EQ(shownAt(pay, {0, pay.bounds().height() / 2}).second,
              shownAt(pay, {pay.bounds().width(), pay.bounds().height() / 2}).second);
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
    ASSERT_TRUE(waitFor([&] { return !page().cardInfoView()->isHidden(); }));
    ASSERT_FALSE(page().chooseMoneyArray().empty());

    tap(*page().chooseMoneyArray().front());
    ASSERT_TRUE(waitFor([&] { return page().selectPayMoney() == 0; }));
    typeDigits(*page().userNameField()->textField(), "12345678901234567");
    typeDigits(*page().passwordField()->textField(), "123456789012345678");
    page().removeTextFieldResponder();
    tap(*page().submitBtn());

    ASSERT_TRUE(waitFor([&] {
        return !page().stateView()->isHidden() && !page().stateView()->suc()->isHidden();
    })) << "no order-submitted panel";
    screenshot("prepaid-card-submitted");
    tap(*facade()->top()->rightBtn());
    ASSERT_TRUE(waitFor([&] { return facade()->isHidden(); }));
}

}  // namespace
