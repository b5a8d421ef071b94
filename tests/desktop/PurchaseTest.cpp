// Purchases as the player makes them, end to end: the application on its own bundle in its
// window, as a phone and as a tablet, with the sandbox's pay server in the test's process on a
// free port. Every click and key goes through the X server, at the place the model gives the
// view. Each flow starts from a fresh home and ends when the model reaches its outcome; the X
// server's own picture of the window must then show it (colours probed where the model places a
// view). The pictures are kept in build/test/purchase-flows/.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/AppDelegate.h"
#include "app/MainViewController.h"
#include "libs/ZEpay/ZE_PaySDK.h"
#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEpay/centre/PayDialogue.h"
#include "libs/ZEpay/centre/PaymentMethodGrid.h"
#include "libs/ZEpay/centre/PrepaidCardForm.h"
#include "libs/ZEpay/widgets/CustomTextFieldEx.h"
#include "libs/ZEpay/widgets/ProgressView.h"
#include "libs/ZEpay/widgets/StateView.h"
#include "libs/ZEpay/widgets/SuccessVIew.h"
#include "libs/ZEpay/widgets/TopView.h"
#include "libs/ZEuser/ZeUserSDK.h"
#include "platform/desktop/DesktopApplication.h"
#include "platform/desktop/DisplayMapping.h"
#include "platform/desktop/MainContext.h"
#include "platform/desktop/SandboxCardPaymentView.h"
#include "platform/render/AlertPainter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "settings/AppSettings.h"
#include "tests/desktop/PageScript.h"
#include "tests/desktop/SessionBus.h"
#include "tests/desktop/XTestInput.h"
#include "tests/desktop/XWindowShot.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/Gate.h"
#include "tests/support/ServingThread.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/UiTest.h"
#include "tests/support/libraries/LibraryObjects.h"
#include "tools/sandbox/PayServer.h"
#include "tools/sandbox/UpdateServer.h"

namespace {

using desktop::DeviceClass;
using testing_support::XTestInput;
using testing_support::XWindowShot;

constexpr double kBoundSeconds = 30;

// What the probes look for, 0xRRGGBB.
constexpr std::uint32_t kCashierPayColour = 0x1a8fe3;  // the pay server's cashier page: 确认支付
constexpr std::uint32_t kAlertBoxColour = 0xf7f7f7;
constexpr std::uint32_t kGameBuyColour = 0xe4952b;  // the game's 购买, halfway down its gradient
constexpr std::uint32_t kCardPayColour = 0xc8202d;  // the card network's screen
constexpr std::uint32_t kCardRefuseColour = 0x8a8a8a;
constexpr std::uint32_t kCardBackColour = 0x5a6a7a;
constexpr std::uint32_t kSubmitColour = 0xe08a2c;  // the centre's pictures
constexpr std::uint32_t kRedPictureColour = 0xd9534f;
constexpr std::uint32_t kGreenPictureColour = 0x3aa655;

const char* deviceName(DeviceClass device) {
    return device == DeviceClass::Phone ? "phone" : "tablet";
}

bool waitFor(const std::function<bool()>& condition) {
    return desktop::MainContext::runUntil(condition, kBoundSeconds);
}

// The alerts on screen, as "title / message".
std::vector<std::string> shownAlerts() {
    std::vector<std::string> shown;
    for (const auto& alert : ui::Application::shared().alerts()) {
        if (alert->isVisible())
            shown.push_back(alert->title().value_or("") + " / " + alert->message().value_or(""));
    }
    return shown;
}

bool alertShown(const std::string& alert) {
    const auto shown = shownAlerts();
    return std::find(shown.begin(), shown.end(), alert) != shown.end();
}

// A colour the window must show at a pixel.
struct Probe {
    ui::Point pixel;
    std::uint32_t colour;
};

// An element's box in points of its web view, scrolled into view first; nothing while the page
// has no such element.
std::optional<ui::Rect> elementBox(web::WebView& page, const std::string& selector) {
    const std::string text = testing_support::evaluateInPage(
        page, "(function(){var e=document.querySelector('" + selector +
                  "');if(!e)return '';e.scrollIntoView({block:'nearest'});var "
                  "r=e.getBoundingClientRect();"
                  "return [innerWidth,r.left,r.top,r.width,r.height].join(' ');})()");
    std::istringstream numbers(text);
    double pageWidth = 0, x = 0, y = 0, width = 0, height = 0;
    if (!(numbers >> pageWidth >> x >> y >> width >> height) || pageWidth <= 0 || width <= 0) {
        return std::nullopt;
    }
    // The page's CSS pixels need not be the view's points.
    const double points = page.bounds().size.width / pageWidth;
    return ui::Rect(x * points, y * points, width * points, height * points);
}

// Where the model's window appears on the display, the device held as the player holds it.
desktop::DisplayMapping displayMapping() {
    return desktop::DisplayMapping(ui::Screen::main().bounds().size,
                                   ui::Application::shared().statusBarOrientation());
}

// A view's box on the display, in points.
ui::Rect displayBox(const ui::View& view) {
    const auto size = view.bounds().size;
    const auto corner = view.convertPointToView({0, 0}, nullptr);
    const auto farCorner = view.convertPointToView({size.width, size.height}, nullptr);
    return displayMapping().toDisplay(
        ui::Rect(std::min(corner.x, farCorner.x), std::min(corner.y, farCorner.y),
                 std::abs(farCorner.x - corner.x), std::abs(farCorner.y - corner.y)));
}

std::string pageText(web::WebView& page) {
    return testing_support::evaluateInPage(page, "document.body.innerText");
}

class PurchaseTest : public ::testing::Test {
protected:
    PurchaseTest() { testing_support::resetLibraryObjects(); }
    ~PurchaseTest() override {
        application.reset();
        testing_support::resetLibraryObjects();
        testing_support::resetUiModel();
        checkAnswers.open();
        serving.reset();
    }

    // The application on its own bundle as the device, against the sandbox's update and pay
    // servers; with the Alipay client app's stand-in when asked. The player closes the sign-in
    // panel the version check opens.
    void launch(DeviceClass device, PayServer::Options payOptions = {},
                bool withAlipayClient = false) {
        startServers(payOptions);
        device_ = device;
        desktop::Options options;
        options.device = device;
        options.home = home.path();
        options.bundle = std::filesystem::path(DIZUVODOVA_SOURCE_DIR) / "resources";
        if (withAlipayClient) {
            options.alipayClient = std::filesystem::path(DIZUVODOVA_BINARY_DIR) / "tools" /
                                   "sandbox" / "alipay-client";
        }
        const AppSettings shellSettings = settings;
        application = std::make_unique<desktop::DesktopApplication>(
            options, [shellSettings] { return std::make_shared<AppDelegate>(shellSettings); },
            withAlipayClient ? desktop::DesktopApplication::Instance::SingleInSession
                             : desktop::DesktopApplication::Instance::NonUnique);
        ASSERT_TRUE(application->start());
        ASSERT_TRUE(waitFor([&] { return elementBox(gamePage(), "button.buy").has_value(); }))
            << "the game page did not load";
        const auto accounts = ZeUserSDK::instance();
        ASSERT_TRUE(waitFor([&] { return !accounts->shardView()->isHidden(); }))
            << "no sign-in panel";
        click(*accounts->closeBtn());
        ASSERT_TRUE(waitFor([&] { return accounts->shardView()->isHidden(); }))
            << "the sign-in panel stayed";
    }

    // The player's click on the game's 购买.
    void buy() {
        clickElement(gamePage(), "button.buy");
        ASSERT_TRUE(waitFor([&] { return !facade()->isHidden(); }))
            << "the payment centre did not open";
    }

    void waitForMethods() {
        ASSERT_TRUE(waitFor([&] { return !page().methodGrid().paymentViewArray().empty(); }))
            << "the payment centre did not offer its methods";
    }

    void clickMethod(const std::string& code) {
        for (const auto& button : page().methodGrid().paymentViewArray()) {
            const auto& method =
                page().dialogue().payTypeList().at(static_cast<std::size_t>(button->tag()));
            if (method.value("code", "") == code) return click(*button);
        }
        ADD_FAILURE() << "no method " << code;
    }

    // A window pixel of a point of a view, where the window shows it.
    ui::Point pixelOf(const ui::View& view, ui::Point inView) {
        application->stage()->sync();
        const auto point = displayMapping().toDisplay(view.convertPointToView(inView, nullptr));
        const double scale = ui::Screen::main().scale();
        return {point.x * scale, point.y * scale};
    }

    void clickPixel(ui::Point pixel) {
        XTestInput::click(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }
    void click(const ui::View& view) { clickPixel(pixelOf(view, view.bounds().center())); }

    // The player's click on the only button of the alert in front.
    void dismissAlert() {
        const auto alert = ui::Application::shared().topAlert();
        ASSERT_TRUE(alert && alert->isVisible()) << "no alert";
        const auto& root = *ui::Application::shared().keyWindow()->rootViewController()->view();
        render::FontBook fonts;
        const auto layout = render::AlertPainter(fonts).layout(*alert, root.bounds().size);
        ASSERT_EQ(layout.buttons.size(), 1u);
        const auto& button = layout.buttons[0].frame;
        clickPixel(
            pixelOf(root, {root.bounds().x() + button.midX(), root.bounds().y() + button.midY()}));
        ASSERT_TRUE(waitFor([&] { return !alert->isVisible(); })) << "the alert stayed";
    }

    void clickElement(web::WebView& inPage, const std::string& selector) {
        const auto box = elementBox(inPage, selector);
        ASSERT_TRUE(box) << "no " << selector;
        clickPixel(pixelOf(inPage, box->center()));
    }

    // A probe a few points inside the left edge of an element or view, halfway down, clear of
    // its title.
    Probe elementProbe(web::WebView& inPage, const std::string& selector, std::uint32_t colour) {
        const auto box = elementBox(inPage, selector);
        EXPECT_TRUE(box) << "no " << selector;
        return {pixelOf(inPage, box ? ui::Point{box->x() + 4, box->midY()} : ui::Point{}), colour};
    }
    Probe viewProbe(const ui::View& view, std::uint32_t colour) {
        return {pixelOf(view, {6, view.bounds().size.height / 2}), colour};
    }
    // A round picture's colour above its glyph.
    Probe pictureProbe(const ui::View& view, std::uint32_t colour) {
        const auto size = view.bounds().size;
        return {pixelOf(view, {size.width / 2, size.height / 5}), colour};
    }
    // Inside the front alert's box, by its left edge, halfway down the screen.
    static Probe alertProbe() {
        const auto display = displayMapping().displaySize();
        const double scale = ui::Screen::main().scale();
        return {{(display.width / 2 - render::AlertPainter::kBoxWidth / 2 + 8) * scale,
                 display.height / 2 * scale},
                kAlertBoxColour};
    }

    void typeDigits(ui::TextField& field, const std::string& digits) {
        click(field);
        ASSERT_TRUE(waitFor([&] { return field.isFirstResponder(); }))
            << "the field did not take the keyboard";
        for (const char digit : digits)
            XTestInput::pressKey(XK_0 + static_cast<unsigned long>(digit - '0'));
        ASSERT_TRUE(waitFor([&] { return field.text() == digits; })) << field.text();
    }

    // The X server's picture must show every probe (the window catches up with the model within
    // the bound); it is kept as purchase-flows/<device>-<name>.png either way.
    void expectShown(const std::string& name, const std::vector<Probe>& probes) {
        expectShownAsPlaced(name, [&] { return probes; });
    }
    // As above, the probes placed afresh for each picture: a page's element can still move while
    // its page settles into its place.
    void expectShownAsPlaced(const std::string& name,
                             const std::function<std::vector<Probe>()>& place) {
        std::vector<Probe> probes;
        const auto shot = XWindowShot::takeWhen([&](const XWindowShot& candidate) {
            probes = place();
            return std::all_of(probes.begin(), probes.end(), [&](const Probe& probe) {
                return bool(candidate.shows(static_cast<int>(probe.pixel.x),
                                            static_cast<int>(probe.pixel.y), probe.colour));
            });
        });
        EXPECT_TRUE(shot.save(std::filesystem::path("purchase-flows") /
                              (std::string(deviceName(device_)) + "-" + name + ".png")));
        for (const auto& probe : probes) {
            EXPECT_TRUE(shot.shows(static_cast<int>(probe.pixel.x), static_cast<int>(probe.pixel.y),
                                   probe.colour))
                << name;
        }
    }

    static std::shared_ptr<ZE_PaySDK> facade() { return ZE_PaySDK::instance(); }
    static BottomView& page() { return *facade()->bom(); }
    static StateView& panel() { return *page().stateView(); }
    static web::WebView& cashier() { return *panel().webView(); }
    static web::WebView& gamePage() {
        auto delegate =
            std::dynamic_pointer_cast<AppDelegate>(ui::Application::shared().delegate());
        return *delegate->viewController()->webView();
    }
    static bool cashierShown() {
        return !panel().isHidden() && !cashier().isHidden() &&
               cashier().currentUrl().find("/zepay/sdkpay") != std::string::npos;
    }

    // The pay server stops answering: every request after this finds no server.
    void stopServers() { serving.reset(); }

    testing_support::TemporaryFolder home;
    AppSettings settings;
    std::unique_ptr<desktop::DesktopApplication> application;
    // While set, the pay server's check of an Alipay result waits for checkAnswers to open.
    bool holdChecks = false;
    testing_support::Gate checkAnswers;

private:
    void startServers(PayServer::Options payOptions) {
        settings = buildSettings();
        http.set_keep_alive_max_count(1);  // a kept connection would hold the stop
        update = std::make_unique<UpdateServer>("https://example.invalid/install.plist", "1.0.1");
        update->mount(http);
        pay = std::make_unique<PayServer>(settings, payOptions);
        pay->mount(http);
        http.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            if (holdChecks && request.path == "/zepay/sdkvd") checkAnswers.wait();
            return httplib::Server::HandlerResponse::Unhandled;
        });
        serving = std::make_unique<testing_support::ServingThread>(http);
        settings.updateServerAddress = serving->url("/interface/appid2plist.php");
        settings.payServerBaseAddress = serving->url();
        settings.accountBaseAddress = accountServer.url("/index.php?r=user/");
        ZeUserSDK::setInstanceServices(
            {ServiceUserRequest::create(settings), &HistoryManage::instance()});
    }

    DeviceClass device_ = DeviceClass::Phone;
    httplib::Server http;
    std::unique_ptr<UpdateServer> update;
    std::unique_ptr<PayServer> pay;
    std::unique_ptr<testing_support::ServingThread> serving;
    testing_support::ClosedPort accountServer;
};

const auto kDevices = ::testing::Values(DeviceClass::Phone, DeviceClass::Tablet);

std::string deviceCase(const ::testing::TestParamInfo<DeviceClass>& info) {
    return deviceName(info.param);
}

template <typename Choice>
std::string deviceChoiceCase(
    const ::testing::TestParamInfo<std::tuple<DeviceClass, Choice>>& info) {
    return std::string(deviceName(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
}

// The client app's stand-in chooses by itself and returns through the running instance.
struct ClientChoice {
    const char* name;
    const char* alert;
};

class AlipayClientFlow
    : public PurchaseTest,
      public ::testing::WithParamInterface<std::tuple<DeviceClass, ClientChoice>> {
protected:
    // The player buys and picks Alipay; the client app's stand-in makes its choice and returns
    // through the running instance on the test's own session bus.
    void payInTheClientApp(PayServer::Options payOptions = {}) {
        const auto [device, choice] = GetParam();
        setenv("DIZUVODOVA_SANDBOX_ALIPAY_CHOICE", choice.name, 1);
        // The returning program is built with the sanitizers too.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        setenv("UBSAN_OPTIONS",
               "suppressions=" DIZUVODOVA_SOURCE_DIR "/tests/desktop/ubsan-suppressions.txt", 1);
        setenv("DIZUVODOVA_SILENT", "1", 1);
        launch(device, payOptions, true);
        buy();
        waitForMethods();
        clickMethod("alipaywap");
    }

    testing_support::SessionBus bus;
};

TEST_P(AlipayClientFlow, TheClientAppsReturnEndsInItsAlert) {
    const auto choice = std::get<1>(GetParam());
    payInTheClientApp();

    ASSERT_TRUE(waitFor([&] { return alertShown(choice.alert); })) << "no alert " << choice.alert;
    EXPECT_TRUE(facade()->isHidden()) << "the game takes its taps back";
    expectShown(std::string("alipay-client-") + choice.name, {alertProbe()});
}

// The pay server checks the client app's result itself, and takes its time: the player sees
// "等待支付结果", buys again, and the check's code arrives over the next order, which goes on.
TEST_P(AlipayClientFlow, ALateServerCheckEndsInItsAlertAndTheNextOrderGoesOn) {
    const auto choice = std::get<1>(GetParam());
    holdChecks = true;
    payInTheClientApp({.serverCheck = true});
    ASSERT_TRUE(waitFor([&] { return alertShown("提示 / 等待支付结果"); })) << "no pending alert";
    dismissAlert();

    buy();
    waitForMethods();
    checkAnswers.open();
    ASSERT_TRUE(waitFor([&] { return alertShown(choice.alert); })) << "no alert " << choice.alert;
    EXPECT_TRUE(panel().isHidden()) << panel().errorLabel()->text();
    EXPECT_FALSE(page().methodGrid().paymentViewArray().empty());
    expectShown(std::string("server-check-") + choice.name, {alertProbe()});

    dismissAlert();
    clickMethod("szx");
    ASSERT_TRUE(waitFor([&] { return !page().cardForm().cardInfoView()->isHidden(); }))
        << "the next order's methods do not answer";
}

INSTANTIATE_TEST_SUITE_P(
    Choices, AlipayClientFlow,
    ::testing::Combine(kDevices, ::testing::Values(ClientChoice{"pay", "充值成功 / 祝您玩得尽兴！"},
                                                   ClientChoice{"cancel", "充值失败 / "})),
    deviceChoiceCase<ClientChoice>);

class WebCashierFlow : public PurchaseTest, public ::testing::WithParamInterface<DeviceClass> {
protected:
    // 购买 -> 支付宝 without the client app: the cashier's page with its pay button.
    void openTheWebCashier() {
        launch(GetParam());
        buy();
        waitForMethods();
        clickMethod("alipaywap");
        ASSERT_TRUE(waitFor([&] {
            return cashierShown() && elementBox(cashier(), "#pay").has_value();
        })) << "the web cashier did not show";
    }
};

TEST_P(WebCashierFlow, WithoutTheClientAppAlipayPaysInTheCashierPage) {
    ASSERT_NO_FATAL_FAILURE(openTheWebCashier());
    expectShownAsPlaced("web-cashier", [&] {
        return std::vector<Probe>{elementProbe(cashier(), "#pay", kCashierPayColour)};
    });

    clickElement(cashier(), "#pay");
    ASSERT_TRUE(waitFor([&] { return pageText(cashier()).find("支付成功") != std::string::npos; }))
        << "the cashier did not take the payment";
    expectShown("web-cashier-paid", {});
    click(*facade()->top()->rightBtn());
    ASSERT_TRUE(waitFor([&] { return facade()->isHidden(); })) << "the centre stayed";
}

// The cashier's next page cannot load: the centre's own failure shows, never the engine's page.
TEST_P(WebCashierFlow, ACashierPageThatCannotLoadShowsTheFailureAndTheCentreStillCloses) {
    ASSERT_NO_FATAL_FAILURE(openTheWebCashier());

    stopServers();
    clickElement(cashier(), "#pay");
    ASSERT_TRUE(waitFor([&] {
        return !panel().isHidden() && !panel().errorLabel()->isHidden() &&
               panel().errorLabel()->text() == "服务器忙, 请稍后重试";
    })) << "no failure";
    EXPECT_EQ(panel().oneLineLabel()->text(), "出错啦!支付失败");
    EXPECT_NE(pageText(cashier()).find("收银台"), std::string::npos) << "the engine's own page";
    EXPECT_TRUE(cashier().isHidden());
    EXPECT_TRUE(page().waitProgress()->isHidden());
    expectShown("web-cashier-failed", {pictureProbe(*panel().image(), kRedPictureColour)});

    click(*facade()->top()->rightBtn());
    ASSERT_TRUE(waitFor([&] { return facade()->isHidden(); })) << "the centre stayed";
}

INSTANTIATE_TEST_SUITE_P(Devices, WebCashierFlow, kDevices, deviceCase);

// The pay server answers the order with its own cashier for the whole order: the centre shows
// it windowed, with a close button and no title bar.
struct WholeOrderEnding {
    const char* name;
    bool pays;
};

class WholeOrderCashierFlow
    : public PurchaseTest,
      public ::testing::WithParamInterface<std::tuple<DeviceClass, WholeOrderEnding>> {};

TEST_P(WholeOrderCashierFlow, TheWindowedCashierPaysOrCloses) {
    const auto [device, ending] = GetParam();
    launch(device, {.wholeOrderCashier = true});
    buy();
    const auto& close = *panel().closeBtn();
    ASSERT_TRUE(waitFor([&] {
        return cashierShown() && !close.isHidden() && elementBox(cashier(), "#pay");
    })) << "the windowed cashier did not show";
    EXPECT_TRUE(facade()->top()->isHidden());
    expectShownAsPlaced("whole-order-cashier", [&] {
        return std::vector<Probe>{elementProbe(cashier(), "#pay", kCashierPayColour),
                                  pictureProbe(close, kRedPictureColour)};
    });
    ASSERT_GT(close.frame().width(), 0) << "the close button has no place";

    if (ending.pays) {
        clickElement(cashier(), "#pay");
        ASSERT_TRUE(waitFor([&] {
            return pageText(cashier()).find("支付成功") != std::string::npos;
        })) << "the cashier did not take the payment";
        expectShown("whole-order-paid", {});
        return;
    }
    click(close);
    ASSERT_TRUE(waitFor([&] { return facade()->isHidden(); }))
        << "the close button did not close the centre";
    expectShown("whole-order-closed", {elementProbe(gamePage(), "button.buy", kGameBuyColour)});
    // The game has its taps back: its 购买 opens the centre again.
    buy();
}

INSTANTIATE_TEST_SUITE_P(Endings, WholeOrderCashierFlow,
                         ::testing::Combine(kDevices,
                                            ::testing::Values(WholeOrderEnding{"pay", true},
                                                              WholeOrderEnding{"close", false})),
                         deviceChoiceCase<WholeOrderEnding>);

// The card network's screen (the sandbox's stand-in) and the way the player leaves it.
struct CardNetworkExit {
    const char* name;
    const std::shared_ptr<ui::Button>& (desktop::SandboxCardPaymentView::*button)() const;
    std::uint32_t colour;
    const char* alert;
};

class CardNetworkFlow
    : public PurchaseTest,
      public ::testing::WithParamInterface<std::tuple<DeviceClass, CardNetworkExit>> {};

TEST_P(CardNetworkFlow, TheCardScreensReportEndsInItsAlert) {
    const auto [device, way] = GetParam();
    launch(device);
    buy();
    waitForMethods();
    clickMethod("unionpay");

    auto root = std::dynamic_pointer_cast<ui::NavigationController>(
        ui::Application::shared().delegate()->window()->rootViewController());
    ASSERT_TRUE(root);
    ASSERT_TRUE(waitFor([&] { return root->viewControllers().size() == 2; })) << "no card screen";
    const auto& screen =
        dynamic_cast<desktop::SandboxCardPaymentView&>(*root->topViewController()->view());
    const auto& button = (screen.*way.button)();
    expectShown("card-network-screen", {viewProbe(*button, way.colour)});
    const auto box = displayBox(*button);
    EXPECT_GT(box.width(), box.height()) << "the card screen is sideways";
    click(*button);

    ASSERT_TRUE(waitFor([&] { return alertShown(way.alert); })) << "no alert " << way.alert;
    EXPECT_TRUE(facade()->isHidden()) << "the game takes its taps back";
    expectShown(std::string("card-network-") + way.name, {alertProbe()});
}

INSTANTIATE_TEST_SUITE_P(
    Exits, CardNetworkFlow,
    ::testing::Combine(
        kDevices,
        ::testing::Values(CardNetworkExit{"pay", &desktop::SandboxCardPaymentView::payButton,
                                          kCardPayColour, "充值成功 / 祝您玩得尽兴！"},
                          CardNetworkExit{"fail", &desktop::SandboxCardPaymentView::refuseButton,
                                          kCardRefuseColour, "充值失败 / 余额不足"},
                          CardNetworkExit{"back", &desktop::SandboxCardPaymentView::backButton,
                                          kCardBackColour, "充值失败 / "})),
    deviceChoiceCase<CardNetworkExit>);

// A prepaid card typed into the form and submitted with one tap on 提交; the keyboard dropped
// first by a tap beside the fields, or still up with the password field editing.
struct PrepaidCard {
    const char* name;
    const char* number;
    const char* password;
    bool keyboardDroppedFirst;
    bool accepted;
};

class PrepaidCardFlow : public PurchaseTest,
                        public ::testing::WithParamInterface<std::tuple<DeviceClass, PrepaidCard>> {
};

TEST_P(PrepaidCardFlow, OneTapOnSubmitSendsTheCard) {
    const auto [device, card] = GetParam();
    launch(device);
    buy();
    waitForMethods();
    clickMethod("szx");
    ASSERT_TRUE(waitFor([&] {
        return !page().cardForm().cardInfoView()->isHidden() &&
               !page().cardForm().chooseMoneyArray().empty();
    })) << "no card form";
    click(*page().cardForm().chooseMoneyArray().front());
    ASSERT_TRUE(waitFor([&] { return page().cardForm().selectPayMoney() == 0; }))
        << "the amount was not chosen";
    const auto& password = *page().cardForm().passwordField()->textField();
    typeDigits(*page().cardForm().userNameField()->textField(), card.number);
    typeDigits(*page().cardForm().passwordField()->textField(), card.password);
    if (card.keyboardDroppedFirst) {
        click(*page().cardForm().userNametitle());
        ASSERT_TRUE(waitFor([&] { return !password.isFirstResponder(); })) << "the keyboard stayed";
    } else {
        ASSERT_TRUE(password.isFirstResponder());
    }
    expectShown(std::string("prepaid-") + card.name + "-form",
                {viewProbe(*page().cardForm().submitBtn(), kSubmitColour)});
    click(*page().cardForm().submitBtn());

    if (card.accepted) {
        ASSERT_TRUE(waitFor([&] { return !panel().isHidden() && !panel().suc()->isHidden(); }))
            << "no order-submitted panel";
    } else {
        ASSERT_TRUE(waitFor([&] {
            return !panel().isHidden() && !panel().oneLineLabel()->isHidden();
        })) << "no refusal";
        EXPECT_EQ(panel().oneLineLabel()->text(), "输入格式错误或面额不足");
    }
    const auto& picture = card.accepted ? *panel().suc()->rightImage() : *panel().image();
    expectShown(std::string("prepaid-") + card.name,
                {pictureProbe(picture, card.accepted ? kGreenPictureColour : kRedPictureColour)});
}

INSTANTIATE_TEST_SUITE_P(
    Cards, PrepaidCardFlow,
    ::testing::Combine(kDevices,
                       ::testing::Values(PrepaidCard{"refused", "1234", "5678", true, false},
                                         PrepaidCard{"accepted", "12345678901234567",
                                                     "123456789012345678", true, true},
                                         PrepaidCard{"accepted_while_editing", "12345678901234567",
                                                     "123456789012345678", false, true})),
    deviceChoiceCase<PrepaidCard>);

}  // namespace
