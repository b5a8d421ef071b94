/*
 * Exercises StateView, a panel that shows one payment state at a time: success, failure, card
 * failure, waiting, not found, the pay-doing choice, the card panel, or a web view that is
 * windowed or fills the panel. The fixture writes state pictures whose sizes feed the frame
 * tables, points the settings at a pay server, and records every notification the panel posts. Web
 * loads run on a headless backend that the tests finish, fail or navigate by hand. This lets the
 * retry, tolerated-failure and address checks follow one web view step by step.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "libs/ZEpay/widgets/StateView.h"
#include "libs/ZEpay/widgets/SuccessVIew.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/web/HeadlessWebViewBackend.h"
#include "settings/AppSettings.h"
#include "tests/ZEpay/widgets/PayWidgetTest.h"
#include "tests/support/PngFile.h"

namespace {

using Dictionary = StateView::Dictionary;
using Kind = StateView::WebViewKind;

// The pay server base address put into the settings; only pages under its /zepay path count as the
// server's own.
const std::string kPayServer = "https://pay.example.com";
const std::string kPayServerPage = kPayServer + "/zepay/sdkpay?dealseq=d1&sign=ab";
const std::string kAlipayPage = "https://mapi.alipay.com/gateway.do?_input_charset=utf-8";
// The viewport script expected when the web view is 412 points wide, the width that the 480 x 276
// phone panel gives the windowed web view.
const std::string kViewportScriptFor412 =
    "document.getElementsByName(\"viewport\")[0].content = \"width=412.000000, "
    "initial-scale=1.0, minimum-scale=1.0, maximum-scale=1.0, user-scalable=no\"";

// Every notification the panel posts, in order, with the payload of "alipay_doing".
class PostedNotifications {
public:
    // One observer for each notification name the panel posts; each appends the name, so names
    // keeps the posting order across all four.
    PostedNotifications() {
        for (const char* name :
             {StateView::kCloseNotification, StateView::kRefreshNotification,
              StateView::kPayDoingNotification, StateView::kWebLoadNotification}) {
            tokens_.push_back(ns::NotificationCenter::defaultCenter().addObserver(
                name, nullptr, [this](const ns::Notification& notification) {
                    names.push_back(notification.name);
                    // Only a notification that carries an object records it and runs onPayDoing;
                    // the close and refresh posts carry none.
                    if (notification.object.has_value()) {
                        objects.push_back(notification.object);
                        if (onPayDoing) onPayDoing();
                    }
                }));
        }
    }

    std::vector<std::string> names;
    // Objects as posted, kept by the receiver.
    std::vector<std::any> objects;
    std::function<void()> onPayDoing;

private:
    // Tokens of the registered observers, held for as long as this object lives.
    std::vector<ns::ObserverToken> tokens_;
};

class StateViewTest : public testing_support::PayWidgetTest {
protected:
    StateViewTest() {
        // The state pictures differ in height so each lands in another row of the tablet
        // plate's rule: 70, 85 and 110 points high.
        testing_support::writePng(picture("state/paySuccess.png"), 140, 140);
        testing_support::writePng(picture("state/payFailed.png"), 180, 170);
        testing_support::writePng(picture("state/notFind.png"), 240, 220);
        testing_support::writePng(picture("close_webviewBtn.png"), 56, 56);
        testing_support::writePng(picture("waitedPaySuccess.png"), 252, 94);
        testing_support::writePng(picture("waitedPayFailed.png"), 252, 94);
        // The address checks and the viewport rule of showWebView both read this base address.
        settings.payServerBaseAddress = kPayServer;
    }

    // A panel at the given size on the given device (phone landscape by default).
    std::shared_ptr<StateView> makePanel(const char* model = "iPhone",
                                         ui::Rect frame = ui::Rect(0, 0, 480, 276)) {
        // The device is set before create, so the panel is built for that model.
        useDevice(model);
        auto panel = StateView::create(settings);
        panel->setFrame(frame);
        return panel;
    }

    // The cast relies on the panel's web view running on the headless backend, which gives the
    // test finishLoad, failLoad, navigate and the record of loaded addresses and run scripts.
    static web::HeadlessWebViewBackend& engine(StateView& panel) {
        return static_cast<web::HeadlessWebViewBackend&>(panel.webView()->backend());
    }

    AppSettings settings;
    PostedNotifications posted;
};

// What is visible, in the order of the visibility table's columns.
struct Shown {
    bool picture, headline, errorLine, refreshRow, spinner, webView, payDoing, cardPanel,
        tabletBackground;
    friend bool operator==(const Shown&, const Shown&) = default;
};

// Prints the nine flags as digits in column order, so a failed comparison shows which part
// differs.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << s.picture << s.headline << s.errorLine << s.refreshRow << s.spinner << s.webView
               << s.payDoing << s.cardPanel << s.tabletBackground;
}

// The refresh row's left label decides the flag; the button, its underline and the right label
// must agree with it, so the row only ever shows or hides as a whole.
Shown shownOn(const StateView& panel) {
    const bool refreshRow = !panel.freshLeftLabel()->isHidden();
    EXPECT_EQ(panel.freshBtn()->isHidden(), !refreshRow);
    EXPECT_EQ(panel.freshBtnDownArrow()->isHidden(), !refreshRow);
    EXPECT_EQ(panel.freshRightLabel()->isHidden(), !refreshRow);
    return {!panel.image()->isHidden(),        !panel.oneLineLabel()->isHidden(),
            !panel.errorLabel()->isHidden(),   refreshRow,
            !panel.loadind()->isHidden(),      !panel.webView()->isHidden(),
            !panel.payDoingView()->isHidden(), !panel.suc()->isHidden(),
            !panel.stateBg()->isHidden()};
}

// Unhides every subview, so each show operation is checked for what it hides as well as for what
// it shows.
void showEveryPart(StateView& panel) {
    for (const auto& part : panel.subviews()) part->setHidden(false);
}

TEST_F(StateViewTest, EveryPartStartsHiddenInDrawingOrder) {
    const auto panel = makePanel();
    EXPECT_FALSE(panel->isHidden());
    const std::vector<std::shared_ptr<ui::View>> order{panel->stateBg(),
                                                       panel->image(),
                                                       panel->oneLineLabel(),
                                                       panel->errorLabel(),
                                                       panel->freshLeftLabel(),
                                                       panel->freshBtn(),
                                                       panel->freshBtnDownArrow(),
                                                       panel->freshRightLabel(),
                                                       panel->payDoingView(),
                                                       panel->webView(),
                                                       panel->closeBtn(),
                                                       panel->loadind(),
                                                       panel->suc()};
    // Subview order is drawing order: the tablet plate lies under everything and the card panel is
    // drawn last, above the web view and its close button.
    EXPECT_EQ(panel->subviews(), order);
    for (const auto& part : order) EXPECT_TRUE(part->isHidden());
    EXPECT_TRUE(panel->webView()->scalesPageToFit());
    EXPECT_TRUE(panel->infoMap().empty());
    EXPECT_FALSE(panel->isAlipaywap());
}

// Every case starts with all parts visible except the close button, so a 0 in the table means the
// operation hid that part. On a tablet the plate stays for the success, failure, not-found and
// pay-doing states; on a phone those states hide it, and waiting hides it on both.
TEST_F(StateViewTest, VisibilityOfEveryShowOperationFromAnyEarlierState) {
    const struct {
        const char* name;
        std::function<void(StateView&)> show;
        Shown phone;
        Shown tablet;
    } cases[] = {
        {"showSuccess",
         [](StateView& p) { p.showSuccess(); },
         {1, 1, 0, 0, 0, 0, 0, 0, 0},
         {1, 1, 0, 0, 0, 0, 0, 0, 1}},
        // The tablet plate is left as it was: every part was shown before.
        {"showSubmitSuccess",
         [](StateView& p) { p.showSubmitSuccess(); },
         {0, 0, 0, 0, 0, 0, 0, 1, 1},
         {0, 0, 0, 0, 0, 0, 0, 1, 1}},
        {"showFailed",
         [](StateView& p) { p.showFailed("订单错误"); },
         {1, 1, 1, 0, 0, 0, 0, 0, 0},
         {1, 1, 1, 0, 0, 0, 0, 0, 1}},
        {"showCardFailed",
         [](StateView& p) { p.showCardFailed(1013); },
         {1, 1, 1, 0, 0, 0, 0, 0, 0},
         {1, 1, 1, 0, 0, 0, 0, 0, 1}},
        {"final web failure",
         [](StateView& p) {
             p.showWebView(kPayServerPage, Kind::Windowed);
             // Failing the load of the windowed page ends in the same parts as showFailed.
             engine(p).failLoad(-1001);
         },
         {1, 1, 1, 0, 0, 0, 0, 0, 0},
         {1, 1, 1, 0, 0, 0, 0, 0, 1}},
        {"showWaited",
         [](StateView& p) { p.showWaited(); },
         {0, 1, 0, 0, 1, 0, 0, 0, 0},
         {0, 1, 0, 0, 1, 0, 0, 0, 0}},
        {"showNotFind",
         [](StateView& p) { p.showNotFind(); },
         {1, 1, 0, 1, 0, 0, 0, 0, 0},
         {1, 1, 0, 1, 0, 0, 0, 0, 1}},
        {"payDoing",
         [](StateView& p) { p.payDoing(); },
         {0, 0, 0, 0, 0, 0, 1, 0, 0},
         {0, 0, 0, 0, 0, 0, 1, 0, 1}},
    };
    for (const char* model : {"iPhone", "iPad"}) {
        for (const auto& c : cases) {
            const auto panel = makePanel(model);
            showEveryPart(*panel);
            panel->closeBtn()->setHidden(true);
            c.show(*panel);
            const auto& expected = std::string(model) == "iPad" ? c.tablet : c.phone;
            EXPECT_EQ(shownOn(*panel), expected) << model << " " << c.name;
        }
    }
}

// showWaited starts the spinner and sets the loading headline; stopWaited stops and hides the
// spinner but keeps the headline, and it does nothing at all while the spinner is not turning.
TEST_F(StateViewTest, WaitingSpinsUntilStoppedAndStoppingLeavesTheHeadline) {
    const auto panel = makePanel();
    panel->showWaited();
    EXPECT_TRUE(panel->loadind()->isAnimating());
    EXPECT_EQ(panel->oneLineLabel()->text(), "数据加载中,请稍后");
    // 17 points under the spinner, whatever was shown before.
    EXPECT_EQ(panel->oneLineLabel()->frame().y(), panel->loadind()->frame().maxY() + 17);
    panel->stopWaited();
    EXPECT_FALSE(panel->loadind()->isAnimating());
    EXPECT_TRUE(panel->loadind()->isHidden());
    EXPECT_FALSE(panel->oneLineLabel()->isHidden());
    EXPECT_EQ(panel->oneLineLabel()->text(), "数据加载中,请稍后");

    // Not turning: nothing changes, a spinner shown by hand included.
    panel->loadind()->setHidden(false);
    panel->stopWaited();
    EXPECT_FALSE(panel->loadind()->isHidden());
}

// A message and a number share the failure headline. The card failure uses one pair of texts for
// code 1013, whether given as text or number, and another pair for any other code.
TEST_F(StateViewTest, TextsOfTheFailureAndSuccessStates) {
    const auto panel = makePanel();
    const struct {
        const char* name;
        std::function<void()> show;
        const char* picture;
        std::string headline;
        std::string errorLine;
    } cases[] = {
        {"failed, message", [&] { panel->showFailed("订单错误"); }, "payFailed", "出错啦!支付失败",
         "错误代码:订单错误"},
        {"failed, number", [&] { panel->showFailed(1009); }, "payFailed", "出错啦!支付失败",
         "错误代码:1009"},
        {"card, text 1013", [&] { panel->showCardFailed("1013"); }, "payFailed",
         "输入格式错误或面额不足", "请返回重新输入！错误代码:1013"},
        {"card, number 1013", [&] { panel->showCardFailed(1013); }, "payFailed",
         "输入格式错误或面额不足", "请返回重新输入！错误代码:1013"},
        {"card, other code", [&] { panel->showCardFailed(1012); }, "payFailed",
         "请求失效或支付失败", "请返回游戏重新购买、充值错误代码:1012"},
        {"success", [&] { panel->showSuccess(); }, "paySuccess", "恭喜您,已成功完成支付!", ""},
        {"not found", [&] { panel->showNotFind(); }, "notFind", "网络异常,请检查网络连接设置", ""},
    };
    for (const auto& c : cases) {
        // Cleared before each case, so a line left by an earlier case cannot pass for the empty
        // line expected from success and not found.
        panel->errorLabel()->setText("");
        c.show();
        ASSERT_NE(panel->image()->image(), nullptr) << c.name;
        EXPECT_EQ(panel->image()->image()->file().stem().string(), c.picture) << c.name;
        EXPECT_EQ(panel->oneLineLabel()->text(), c.headline) << c.name;
        EXPECT_EQ(panel->errorLabel()->text(), c.errorLine) << c.name;
    }
    // The refresh row's texts are the same whatever state was shown last.
    EXPECT_EQ(panel->freshBtn()->currentTitle(), "点此刷新");
    EXPECT_EQ(panel->freshLeftLabel()->text(), "或是");
    EXPECT_EQ(panel->freshRightLabel()->text(), "页面");
}

// The windowed web view shows the close button and a 1 point black border, and none of the other
// show operations touches the button. Full-panel mode hides the button and drops the border, and
// clearView hides every part.
TEST_F(StateViewTest, CloseButtonChangesOnlyWithTheWebViewAndTheClearing) {
    const auto panel = makePanel();
    panel->showWebView(kPayServerPage, Kind::Windowed);
    EXPECT_FALSE(panel->closeBtn()->isHidden());
    EXPECT_EQ(panel->webView()->borderWidth(), 1);
    EXPECT_EQ(panel->webView()->borderColor(), ui::Color::black());
    for (const auto& show : std::vector<std::function<void()>>{
             [&] { panel->showSuccess(); }, [&] { panel->showWaited(); },
             [&] { panel->showFailed(1); }, [&] { panel->payDoing(); },
             [&] { panel->showSubmitSuccess(); }, [&] { panel->showNotFind(); }}) {
        show();
        EXPECT_FALSE(panel->closeBtn()->isHidden());
    }
    panel->showWebView(kAlipayPage, Kind::FullPanel);
    EXPECT_TRUE(panel->closeBtn()->isHidden());
    EXPECT_EQ(panel->webView()->borderWidth(), 0);

    panel->showWebView(kPayServerPage, Kind::Windowed);
    panel->clearView();
    for (const auto& part : panel->subviews()) EXPECT_TRUE(part->isHidden());
}

TEST_F(StateViewTest, WebViewStaysHiddenUntilItsPageHasLoadedAndKeepsTheOtherParts) {
    const auto panel = makePanel();
    panel->showNotFind();
    // Loading starts at once and the address is stored under "uurl", but the web view stays
    // hidden, and the not-found parts stay visible, until the load finishes.
    panel->showWebView(kPayServerPage, Kind::Windowed);
    EXPECT_TRUE(panel->webView()->isHidden());
    EXPECT_EQ(engine(*panel).loadedUrls(), std::vector<std::string>{kPayServerPage});
    EXPECT_EQ(panel->urlMap(), (Dictionary{{"uurl", kPayServerPage}}));
    EXPECT_FALSE(panel->image()->isHidden());
    EXPECT_FALSE(panel->freshBtn()->isHidden());
    EXPECT_TRUE(posted.names.empty());

    // Finishing the load shows the web view and posts web_load, the first notification of the
    // test.
    engine(*panel).finishLoad();
    EXPECT_FALSE(panel->webView()->isHidden());
    EXPECT_EQ(posted.names, std::vector<std::string>{"web_load"});
}

TEST_F(StateViewTest, ResourceUnavailableRetriesTheAddressOnce) {
    const auto panel = makePanel();
    panel->showWebView(kPayServerPage, Kind::Windowed);
    // The first resource-unavailable failure loads the same address again, empties the address map
    // and posts nothing, so the failure picture stays hidden.
    engine(*panel).failLoad(StateView::kResourceUnavailableError);
    EXPECT_EQ(engine(*panel).loadedUrls(),
              (std::vector<std::string>{kPayServerPage, kPayServerPage}));
    EXPECT_TRUE(panel->urlMap().empty());
    EXPECT_TRUE(posted.names.empty());
    EXPECT_TRUE(panel->image()->isHidden());

    // The second such failure is not retried: nothing more loads, web_load is posted, and the
    // failure headline and error line appear.
    engine(*panel).failLoad(StateView::kResourceUnavailableError);
    EXPECT_EQ(engine(*panel).loadedUrls().size(), 2u);
    EXPECT_EQ(posted.names, std::vector<std::string>{"web_load"});
    EXPECT_EQ(panel->oneLineLabel()->text(), "出错啦!支付失败");
    EXPECT_EQ(panel->errorLabel()->text(), "服务器忙, 请稍后重试");
    EXPECT_FALSE(panel->errorLabel()->isHidden());
}

TEST_F(StateViewTest, AfterClearingAResourceUnavailableFailureIsNotRetried) {
    const auto panel = makePanel();
    panel->showWebView(kPayServerPage, Kind::Windowed);
    // clearView loads about:blank and empties the address map; with no address left, the next
    // resource-unavailable failure goes straight to the failure state.
    panel->clearView();
    EXPECT_TRUE(panel->urlMap().empty());
    EXPECT_EQ(engine(*panel).loadedUrls(),
              (std::vector<std::string>{kPayServerPage, "about:blank"}));
    engine(*panel).failLoad(StateView::kResourceUnavailableError);
    EXPECT_EQ(engine(*panel).loadedUrls().size(), 2u);
    EXPECT_EQ(posted.names, std::vector<std::string>{"web_load"});
    EXPECT_EQ(panel->errorLabel()->text(), "服务器忙, 请稍后重试");
}

// Once a full-panel page outside the pay server has finished loading, isAlipaywap is set. The next
// failure only clears the flag, leaving the web view visible and posting nothing; the failure
// after it shows the failure state as usual.
TEST_F(StateViewTest, OneFailureAfterAFinishedAlipayPagePassesSilently) {
    const auto panel = makePanel();
    panel->showWebView(kAlipayPage, Kind::FullPanel);
    engine(*panel).finishLoad();
    EXPECT_TRUE(panel->isAlipaywap());
    posted.names.clear();

    engine(*panel).navigate("https://mapi.alipay.com/cashier/next.htm");
    engine(*panel).failLoad(-1001);
    EXPECT_FALSE(panel->isAlipaywap());
    EXPECT_TRUE(posted.names.empty());
    EXPECT_FALSE(panel->webView()->isHidden());
    EXPECT_TRUE(panel->image()->isHidden());

    engine(*panel).failLoad(-1001);
    EXPECT_EQ(posted.names, std::vector<std::string>{"web_load"});
    EXPECT_TRUE(panel->webView()->isHidden());
    EXPECT_EQ(panel->errorLabel()->text(), "服务器忙, 请稍后重试");
}

// The second showWebView keeps the flag set by the first finished load. The first failure retries,
// making the third load after the two shows; the second is swallowed by the flag; the third shows
// the failure state with a single web_load.
TEST_F(StateViewTest, RetryComesBeforeTheToleratedFailure) {
    const auto panel = makePanel();
    panel->showWebView(kAlipayPage, Kind::FullPanel);
    engine(*panel).finishLoad();
    panel->showWebView(kAlipayPage, Kind::FullPanel);
    posted.names.clear();
    // Retried, then tolerated once, then shown.
    for (int failure = 0; failure < 3; ++failure) {
        engine(*panel).failLoad(StateView::kResourceUnavailableError);
    }
    EXPECT_EQ(engine(*panel).loadedUrls().size(), 3u);
    EXPECT_EQ(posted.names, std::vector<std::string>{"web_load"});
    EXPECT_FALSE(panel->errorLabel()->isHidden());
}

// A finished load runs the viewport script only when the address is not under the pay server's
// /zepay path; the same host under another path still gets the script.
TEST_F(StateViewTest, ViewportScriptOnlyForPagesOutsideThePayServer) {
    const struct {
        std::string address;
        std::vector<std::string> scripts;
    } cases[] = {
        {kPayServerPage, {}},
        {kPayServer + "/zepay/other", {}},
        {kAlipayPage, {kViewportScriptFor412}},
        // The pay server's host under another path is not one of its pages.
        {kPayServer + "/other/zepay", {kViewportScriptFor412}},
    };
    for (const auto& c : cases) {
        const auto panel = makePanel();
        panel->showWebView(c.address, Kind::Windowed);
        // Laying out first gives the windowed web view its 412 point width, and the script's width
        // follows it.
        panel->layoutSubviews();
        engine(*panel).finishLoad();
        EXPECT_EQ(panel->webView()->frame().width(), 412);
        EXPECT_EQ(engine(*panel).scripts(), c.scripts) << c.address;
    }
}

// The close button posts ze_close_nf and the refresh button posts fresh_request_data, neither with
// an object.
TEST_F(StateViewTest, TapsPostTheirNotifications) {
    const auto panel = makePanel();
    panel->showWebView(kPayServerPage, Kind::Windowed);
    panel->layoutSubviews();  // the page's next pass places the close button
    ASSERT_EQ(player.tap(*panel->closeBtn()), panel->closeBtn());
    panel->showNotFind();
    ASSERT_EQ(player.tap(*panel->freshBtn()), panel->freshBtn());
    EXPECT_EQ(posted.names, (std::vector<std::string>{"ze_close_nf", "fresh_request_data"}));
    EXPECT_TRUE(posted.objects.empty());
}

// Each pay-doing button posts alipay_doing with the info map as it stands at the tap, plus a
// select key of fail or success.
TEST_F(StateViewTest, PayDoingChoicePostsACopyOfTheOrderData) {
    const auto panel = makePanel();
    panel->infoMap()["dealseq"] = "d20240101";
    panel->payDoing();
    // The page empties its dictionary as soon as it hears of the choice.
    posted.onPayDoing = [&] { panel->infoMap().clear(); };

    // The observer clears infoMap while it handles the post, yet the recorded dictionaries keep
    // their data, so each post carries its own copy; the second tap sees only the entry added
    // after the clear.
    ASSERT_EQ(player.tap(*panel->payFailedBtn()), panel->payFailedBtn());
    panel->infoMap()["dealseq"] = "d20240102";
    ASSERT_EQ(player.tap(*panel->paySuccessBtn()), panel->paySuccessBtn());

    EXPECT_EQ(posted.names, (std::vector<std::string>{"alipay_doing", "alipay_doing"}));
    // The receiver still reads the choice after the page emptied its dictionary.
    ASSERT_EQ(posted.objects.size(), 2u);
    const auto* failed = std::any_cast<Dictionary>(&posted.objects[0]);
    const auto* succeeded = std::any_cast<Dictionary>(&posted.objects[1]);
    ASSERT_TRUE(failed && succeeded);
    EXPECT_EQ(*failed, (Dictionary{{"dealseq", "d20240101"}, {"select", "fail"}}));
    EXPECT_EQ(*succeeded, (Dictionary{{"dealseq", "d20240102"}, {"select", "success"}}));
    EXPECT_TRUE(panel->infoMap().empty());
}

// Only http and https addresses with a valid host pass, with scheme and host compared regardless
// of case, and plain http passes only when the pay server is itself http. Other schemes,
// scheme-relative addresses, a host containing a space and the empty string are refused under
// either base.
TEST_F(StateViewTest, AddressesTheWebViewMayLoad) {
    const struct {
        const char* address;
        bool overHttp;
        bool overHttps;
    } cases[] = {
        {"https://mapi.alipay.com/gateway.do?x=1", true, true},
        {"HTTPS://MAPI.ALIPAY.COM/", true, true},
        {"http://wappaygw.alipay.com/service", true, false},
        {"Http://pay.example.com/zepay/sdkpay", true, false},
        {"about:blank", false, false},
        {"javascript:alert(document.cookie)", false, false},
        {"file:///etc/passwd", false, false},
        {"data:text/html,<script>alert(1)</script>", false, false},
        {"alipays://platformapi/startapp?appId=1", false, false},
        {"dizuvodova://safepay/?x", false, false},
        {"//mapi.alipay.com/gateway.do", false, false},
        {"https://a b.com/", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StateView::allowsAddress(c.address, "http://pay.example.com"), c.overHttp)
            << c.address;
        EXPECT_EQ(StateView::allowsAddress(c.address, "https://pay.example.com"), c.overHttps)
            << c.address;
    }
}

TEST_F(StateViewTest, RefusedAddressIsNeverLoadedAndEndsInTheWebFailure) {
    const auto panel = makePanel();
    ns::LogCapture log;
    // The pay server is https, so this http address is refused: nothing loads and no address is
    // stored. The panel ends in the web failure state, with web_load posted and the refusal
    // logged.
    panel->showWebView("http://wappaygw.alipay.com/service?order=1", Kind::FullPanel);
    EXPECT_TRUE(engine(*panel).loadedUrls().empty());
    EXPECT_TRUE(panel->urlMap().empty());
    EXPECT_EQ(posted.names, std::vector<std::string>{"web_load"});
    EXPECT_EQ(panel->errorLabel()->text(), "服务器忙, 请稍后重试");
    EXPECT_TRUE(log.contains("refused"));

    // The page itself cannot leave for another scheme either.
    panel->showWebView(kAlipayPage, Kind::FullPanel);
    // Navigation away from a loaded page is checked the same way: other schemes are blocked and
    // never reach the loaded list, while https passes.
    EXPECT_FALSE(engine(*panel).navigate("alipays://platformapi/startapp?appId=1"));
    EXPECT_FALSE(engine(*panel).navigate("javascript:alert(1)"));
    EXPECT_TRUE(engine(*panel).navigate("https://mapi.alipay.com/next"));
    EXPECT_EQ(engine(*panel).loadedUrls(),
              (std::vector<std::string>{kAlipayPage, "https://mapi.alipay.com/next"}));
}

// Frames -----------------------------------------------------------------------------------

TEST_F(StateViewTest, WebViewFillsThePanelOrSitsInAWindowUnderItsCloseButton) {
    // Full-panel mode fills the bounds exactly. In windowed mode on the 480 x 276 phone, the
    // window is 412 x 236 at 34, 20, so the close button sits at 446 - 18 = 428, 20 - 10 = 10,
    // over the window's top-right corner.
    const struct {
        const char* model;
        ui::Rect bounds;
        ui::Rect window;
    } cases[] = {
        {"iPhone", {0, 0, 480, 276}, {34, 20, 412, 236}},
        {"iPhone", {0, 0, 320, 416}, {7, 20, 306, 376}},
        {"iPad", {0, 0, 1024, 704}, {262, 25, 500, 654}},
        {"iPad", {0, 0, 768, 960}, {135, 135, 498, 690}},
    };
    for (const auto& c : cases) {
        const auto panel = makePanel(c.model, c.bounds);
        panel->showWebView(kAlipayPage, Kind::FullPanel);
        panel->layoutSubviews();
        EXPECT_EQ(panel->webView()->frame(), c.bounds) << c.model << " " << c.bounds;
        panel->showWebView(kPayServerPage, Kind::Windowed);
        panel->layoutSubviews();
        EXPECT_EQ(panel->webView()->frame(), c.window) << c.model << " " << c.bounds;
        EXPECT_EQ(panel->closeBtn()->frame(),
                  ui::Rect(c.window.maxX() - 18, c.window.y() - 10, 28, 28))
            << c.model << " " << c.bounds;
    }
}

TEST_F(StateViewTest, SpinnerPictureAndCardPanelFrames) {
    // Pictures: success 70 x 70, failure 90 x 85, not found 120 x 110 points.
    const struct {
        const char* model;
        ui::Rect bounds;
        ui::Rect spinner;
        ui::Rect successPicture;
        ui::Rect cardPanel;
    } cases[] = {
        {"iPhone",
         {0, 0, 568, 280},
         {260.5, 280.0 / 3, 47, 41},
         {249, 40, 70, 70},
         {64, 10, 440, 280}},
        {"iPhone",
         {0, 0, 480, 280},
         {216.5, 280.0 / 3, 47, 41},
         {205, 40, 70, 70},
         {20, 10, 440, 280}},
        {"iPhone",
         {0, 0, 320, 434},
         {136.5, 434.0 / 3, 47, 41},
         {125, 124, 70, 70},
         {20, 10, 280, 434}},
        {"iPad",
         {0, 0, 1024, 704},
         {488.5, 704.0 / 3, 47, 41},
         {477, 3 * 704.0 / 7, 70, 70},
         {296.25, 178.25, 431.5, 347.5}},
        {"iPad",
         {0, 0, 768, 959},
         {360.5, 959.0 / 3, 47, 41},
         {349, 411, 70, 70},
         {168.25, 305.75, 431.5, 347.5}},
    };
    for (const auto& c : cases) {
        const auto panel = makePanel(c.model, c.bounds);
        panel->showSuccess();
        EXPECT_EQ(panel->loadind()->frame(), c.spinner) << c.model << " " << c.bounds;
        EXPECT_EQ(panel->image()->frame(), c.successPicture) << c.model << " " << c.bounds;
        EXPECT_EQ(panel->suc()->frame(), c.cardPanel) << c.model << " " << c.bounds;
    }
}

TEST_F(StateViewTest, HeadlineErrorLineAndTabletPlateFollowThePicture) {
    const struct {
        const char* name;
        std::function<void(StateView&)> show;
        double pictureTop;
        double pictureHeight;
        double plateRise;
    } cases[] = {
        {"success, 70 high", [](StateView& p) { p.showSuccess(); }, 40, 70, 70},
        {"failure, 85 high", [](StateView& p) { p.showFailed(1); }, 40, 85, 50},
        {"not found, 110 high", [](StateView& p) { p.showNotFind(); }, 40, 110, 30},
    };
    for (const auto& c : cases) {
        const auto panel = makePanel("iPhone", ui::Rect(0, 0, 480, 280));
        c.show(*panel);
        const double pictureBottom = c.pictureTop + c.pictureHeight;
        EXPECT_EQ(panel->oneLineLabel()->frame(), ui::Rect(0, pictureBottom + 17, 480, 21))
            << c.name;
        EXPECT_EQ(panel->errorLabel()->frame(), ui::Rect(0, pictureBottom + 46, 480, 30)) << c.name;
        EXPECT_EQ(panel->stateBg()->frame(),
                  ui::Rect(19.25, c.pictureTop - c.plateRise, 441.5, 269))
            << c.name;
    }
}

TEST_F(StateViewTest, RefreshRowUnderTheHeadline) {
    const auto panel = makePanel("iPhone", ui::Rect(0, 0, 480, 280));
    panel->showNotFind();  // picture 40 + 110, headline at 167
    // The left label ends where the refresh button starts, 171 + 34.5 = 205.5, and the right label
    // starts at the button's right edge, 205.5 + 70 = 275.5; the left label sits 26 below the
    // headline at 167, and the button 2 lower still.
    EXPECT_EQ(panel->freshLeftLabel()->frame(), ui::Rect(171, 193, 34.5, 21));
    EXPECT_EQ(panel->freshBtn()->frame(), ui::Rect(205.5, 195, 70, 19));
    // The underline is a 0.75 point line directly under the button, at 195 + 19 = 214.
    EXPECT_EQ(panel->freshBtnDownArrow()->frame(), ui::Rect(205.5, 214, 70, 0.75));
    EXPECT_EQ(panel->freshRightLabel()->frame(), ui::Rect(275.5, 195, 34.5, 19));
}

// On a phone the pay-doing group starts at the top, with left-aligned labels inset 22. On a tablet
// it sits 270 down, its labels are centred across the full width, and the two 126 wide buttons, 22
// apart, are centred as a pair: 375 + 126 + 22 = 523, and (375 + 523 + 126) / 2 = 512, half of
// 1024.
TEST_F(StateViewTest, PayDoingGroupOnPhoneAndTablet) {
    const struct {
        const char* model;
        ui::Rect bounds;
        ui::Rect group;
        ui::Rect up;
        ui::Rect down;
        ui::Rect success;
        ui::Rect failed;
        ui::TextAlignment alignment;
    } cases[] = {
        {"iPhone",
         {0, 0, 480, 280},
         {0, 0, 480, 256},
         {22, 16, 458, 18.5},
         {22, 38.5, 458, 18.5},
         {22, 70, 126, 47},
         {170, 70, 126, 47},
         ui::TextAlignment::Left},
        // The plate sits 70 above a picture 70 high at 3/7 of 700.
        {"iPad",
         {0, 0, 1024, 700},
         {0, 270, 1024, 256},
         {0, 16, 1024, 18.5},
         {0, 38.5, 1024, 18.5},
         {375, 97, 126, 47},
         {523, 97, 126, 47},
         ui::TextAlignment::Center},
    };
    for (const auto& c : cases) {
        const auto panel = makePanel(c.model, c.bounds);
        panel->showSuccess();
        panel->payDoing();
        EXPECT_EQ(panel->payDoingView()->frame(), c.group) << c.model;
        EXPECT_EQ(panel->payDoingUpLabel()->frame(), c.up) << c.model;
        EXPECT_EQ(panel->payDoingDownLabel()->frame(), c.down) << c.model;
        EXPECT_EQ(panel->paySuccessBtn()->frame(), c.success) << c.model;
        EXPECT_EQ(panel->payFailedBtn()->frame(), c.failed) << c.model;
        EXPECT_EQ(panel->payDoingUpLabel()->textAlignment(), c.alignment) << c.model;
        EXPECT_EQ(panel->payDoingDownLabel()->textAlignment(), c.alignment) << c.model;
    }
}

}  // namespace
