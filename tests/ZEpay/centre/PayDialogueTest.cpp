/*
 * Tests how the pay dialogue turns server answers into what the page shows and what the facade
 * hears. The fixture builds an order page offering Alipay web, card network and prepaid card
 * methods, and records every report callback as a line in `events`. Answers are fed straight to
 * the dialogue's resultSuccess or resultFaile, tagged by endpoint, so no network is needed. Tests
 * that tap buttons read their requests off the recording client. Alipay results go through a
 * headless bridge installed for the fixture's lifetime.
 */
#include "libs/ZEpay/centre/PayDialogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libs/ZEpay/PayEnvelope.h"
#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEpay/centre/OrderSummary.h"
#include "libs/ZEpay/centre/PaymentMethodGrid.h"
#include "libs/ZEpay/centre/PrepaidCardForm.h"
#include "libs/ZEpay/widgets/CustomPageControl.h"
#include "libs/ZEpay/widgets/CustomTextFieldEx.h"
#include "libs/ZEpay/widgets/ProgressView.h"
#include "libs/ZEpay/widgets/StateView.h"
#include "platform/foundation/Value.h"
#include "platform/kits/AlipayBridge.h"
#include "platform/kits/HeadlessAlipayBridge.h"
#include "platform/kits/Services.h"
#include "platform/ui/TextField.h"
#include "tests/ZEpay/centre/PageRolesTest.h"
#include "tests/support/OpensslCommand.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using testing_support::OpensslCommand;
using testing_support::PageRolesTest;
using Events = std::vector<std::string>;

// A page that has offered its methods for order "d1" under token "tok1", with every report to
// the facade written down, and an Alipay client app that opens.
class PayDialogueTest : public PageRolesTest {
protected:
    // The bridge is installed before the page is made and removed again in the destructor, so
    // later tests never see it.
    PayDialogueTest() {
        kits::Services::install({.weChat = nullptr, .alipay = alipay});
        makeDialoguePage();
    }
    // Each call replaces the page, so looping tests can start every case from the same fresh
    // order. The reports are recorded again because they belong to the new dialogue.
    void makeDialoguePage() {
        page = makeOrderPage("iPhone", {320, 480},
                             {method("alipaywap"), method("unionpay"), method("szx", "10,20")});
        // This scheme must match the one the return URLs and client app URLs below are built with.
        page->dialogue().appSchemeMap()["appScheme"] = "dizuvodova";
        record();
    }
    ~PayDialogueTest() override { kits::Services::install({}); }

    void record() {
        auto& reports = page->dialogue().reports;
        reports.ishowTopView = [this] { events.push_back("ishowTopView"); };
        reports.checkResult = [this](const nlohmann::json& code) {
            events.push_back("checkResult " + code.dump());
        };
        reports.isShowGoBackBtn = [this](const std::string& hidden) {
            events.push_back("isShowGoBackBtn " + hidden);
        };
        reports.selectUnionpay = [this] { events.push_back("selectUnionpay"); };
        reports.unionpayResult = [this](const BottomView::Dictionary& result) {
            events.push_back("unionpayResult " + result.at("dealseq") + " " + result.at("code") +
                             " " + result.at("resultStr"));
        };
        reports.userPayCardSuccess = [this] { events.push_back("userPayCardSuccess"); };
        reports.userDoAlipaywap = [this] { events.push_back("userDoAlipaywap"); };
    }

    // The tag is the endpoint's full address under the current settings. It is the same value a
    // request sent to that endpoint holds in its info, as the sdkvd check below compares.
    std::string tag(const char* endpoint) const {
        return PayEnvelope::endpointAddress(endpoint, settings);
    }
    // The page is waiting for the answer, under the busy overlay.
    void answer(const char* endpoint, const std::optional<std::string>& body) {
        // Raising the overlay first lets each case check whether handling the answer hides it.
        page->showWaitProgress();
        page->dialogue().resultSuccess(body, tag(endpoint));
    }
    // The failure panel counts as shown only while the scrolling background is hidden as well.
    bool panelShown() const {
        return !page->stateView()->isHidden() && page->background()->isHidden();
    }
    std::string codeLine() const { return page->stateView()->errorLabel()->text(); }
    bool overlayHidden() const { return page->waitProgress()->isHidden(); }

    std::shared_ptr<kits::HeadlessAlipayBridge> alipay =
        std::make_shared<kits::HeadlessAlipayBridge>();
    std::shared_ptr<BottomView> page;
    Events events;
};

// Rows name their endpoint because the same code behaves differently on each. For example, 1013
// gives one code line on sdkps with no report, another on sdkmpd, and on both sdkmd and sdkmpd it
// reports isShowGoBackBtn with 0.
TEST_F(PayDialogueTest, EachAnswerShowsItsViewAndTellsTheFacade) {
    const struct {
        const char* name;
        const char* endpoint;
        std::string body;
        bool panelShown;
        std::string codeLine;
        Events events;
        bool overlayHidden;
    } cases[] = {
        {"order accepted", "sdkps", R"({"result":{"code":0},"token":"tok2"})", false, "",
         {"isShowGoBackBtn 1"}, true},
        {"order refused", "sdkps", R"({"result":{"code":1013}})", true, "错误代码:1013", {}, true},
        {"method refused, retry", "sdkmd", R"({"result":{"code":"1013"}})", true,
         "错误代码:1013", {"isShowGoBackBtn 0"}, true},
        {"method refused", "sdkmd", R"({"result":{"code":1001}})", true, "错误代码:1001", {},
         true},
        {"card refused, retry", "sdkmpd", R"({"result":{"code":1013}})", true,
         "请返回重新输入！错误代码:1013", {"isShowGoBackBtn 0"}, true},
        {"card refused", "sdkmpd", R"({"result":{"code":1003}})", true,
         "请返回游戏重新购买、充值错误代码:1003", {}, true},
        {"client app", "sdkmd",
         R"({"result":{"code":0},"token":"tok1","paytype":"alipaysafe","respdata":"o","vd":0})",
         false, "", {"isShowGoBackBtn 1"}, true},
        {"web cashier", "sdkmd",
         R"({"result":{"code":0},"token":"tok1","paytype":"alipaywap","respdata":"http://pay.test/c"})",
         false, "", {"isShowGoBackBtn 1", "userDoAlipaywap"}, false},
        {"web cashier refused", "sdkmd", R"({"result":{"code":1001},"paytype":"alipaywap"})", true,
         "错误代码:1001", {}, true},
        {"card network", "sdkmd",
         R"({"result":{"code":0},"token":"tok1","paytype":"unionpay","respdata":"<x/>"})", false,
         "", {"isShowGoBackBtn 1", "selectUnionpay"}, true},
        {"prepaid card accepted", "sdkmpd", R"({"result":{"code":0},"token":"tok1","paytype":"szx"})",
         true, "", {"isShowGoBackBtn 1", "userPayCardSuccess"}, true},
        {"token differs", "sdkmd", R"({"result":{"code":0},"token":"tok9","paytype":"unionpay"})",
         true, "错误代码:token 错误", {"isShowGoBackBtn 1"}, true},
        {"token missing", "sdkmpd", R"({"result":{"code":0},"paytype":"szx"})", true,
         "错误代码:token 错误", {"isShowGoBackBtn 1"}, true},
        {"token differs, web cashier", "sdkmd",
         R"({"result":{"code":0},"token":"tok9","paytype":"alipaywap","respdata":"http://pay.test/c"})",
         true, "错误代码:token 错误", {"isShowGoBackBtn 1"}, true},
        {"empty method answer", "sdkmd", "", true, "错误代码:服务器传输数据异常", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new page per row keeps a shown panel or a replaced token from leaking into the next
        // row. `events` is a fixture member, so it still holds the previous rows' reports until
        // cleared.
        makeDialoguePage();
        events.clear();
        answer(c.endpoint, c.body);
        EXPECT_EQ(panelShown(), c.panelShown);
        // An empty expected code line means the row leaves the label unchecked, not that the label
        // must be blank.
        if (!c.codeLine.empty()) {
            EXPECT_EQ(codeLine(), c.codeLine);
        }
        EXPECT_EQ(events, c.events);
        // The web cashier row expects the overlay to remain, since it outlasts the answer until
        // web_load runs (see MethodAnswersHandTheOrderOn).
        EXPECT_EQ(overlayHidden(), c.overlayHidden);
    }
}

// Every malformed body, on each of the three endpoints, must end in the unusable-data code line
// with no facade report. Wrong types for result, code, token, paytype, vd, ptype or fee all count,
// as does a code that is text but not plain digits.
TEST_F(PayDialogueTest, UnreadableAnswersAreNeverASuccess) {
    const std::optional<std::string> bodies[] = {
        std::nullopt,  // not UTF-8
        "not json",
        "[]",
        R"({"token":"tok1","paytype":"szx"})",
        R"({"result":0})",
        R"({"result":{}})",
        R"({"result":{"code":"abc"}})",
        R"({"result":{"code":"0x1"}})",
        R"({"result":{"code":" 0"}})",
        R"({"result":{"code":1.5}})",
        R"({"result":{"code":null}})",
        R"({"result":{"code":0},"token":5})",
        R"({"result":{"code":0},"paytype":["szx"]})",
        R"({"result":{"code":0},"vd":"one"})",
        R"({"result":{"code":0},"ptype":[1]})",
        R"({"result":{"code":0},"fee":6})",
    };
    for (const char* endpoint : {"sdkps", "sdkmd", "sdkmpd"}) {
        for (const auto& body : bodies) {
            SCOPED_TRACE(std::string(endpoint) + " " + body.value_or("(not UTF-8)"));
            // Hiding the panel before each body makes every body show it anew instead of
            // inheriting the last one's.
            page->showStateView(false);
            answer(endpoint, body);
            EXPECT_TRUE(panelShown());
            EXPECT_EQ(codeLine(), "错误代码:服务器传输数据异常");
            EXPECT_TRUE(overlayHidden());
            EXPECT_TRUE(events.empty());
        }
    }
}

// These rows accept an integer, an integral float such as 2.0, or text of digits with an optional
// leading minus. They refuse empty text, a lone minus, a plus sign, spaces, exponents, fractions,
// booleans, null, and numbers too large for the result, as the 11-digit text and 4294967296 show.
TEST_F(PayDialogueTest, WholeNumbersAreNumbersOrTextsOfDigits) {
    const struct {
        nlohmann::json value;
        std::optional<int> number;
    } cases[] = {{0, 0},        {1013, 1013},  {"1013", 1013}, {"-1", -1},          {-2, -2},
                 {2.0, 2},      {"", {}},      {"-", {}},      {"+1", {}},          {"1 ", {}},
                 {"1e3", {}},   {2.5, {}},     {true, {}},     {"99999999999", {}}, {nullptr, {}},
                 {4294967296ULL, {}}};
    for (const auto& c : cases) {
        EXPECT_EQ(PayAnswer::wholeNumber(c.value), c.number) << c.value.dump();
    }
}

// The order answer fills the summary labels and method list but keeps the dialogue's own deal
// number: "other" must not replace "d7". The code given as the text "0" still counts as success.
TEST_F(PayDialogueTest, OrderAnswerFillsThePageAndKeepsTheOrdersDealNumber) {
    page->dialogue().dataMap() = {{"dealseq", "d7"}, {"sign", "s"}};
    answer("sdkps", R"({"result":{"code":"0"},"token":"tok2","gname":"游戏","subject":"600金币",
        "fee":"6","dealseq":"other","ptype":[{"code":"unionpay"},{"code":"szx","cfl":"10"}]})");

    EXPECT_EQ(page->dialogue().dataMap()["dealseq"], "d7");
    EXPECT_EQ(page->dialogue().dataMap()["token"], "tok2");
    EXPECT_EQ(page->summary().gameName()->text(), "游戏");
    EXPECT_EQ(page->summary().propName()->text(), "600金币");
    EXPECT_EQ(page->summary().payName()->text(), "6");
    ASSERT_EQ(page->dialogue().payTypeList().size(), 2u);
    EXPECT_EQ(page->dialogue().payTypeList()[1]["cfl"], "10");
    EXPECT_EQ(page->methodGrid().paymentViewArray().size(), 2u);
    EXPECT_EQ(page->methodGrid().pageControl()->currentPage(), 0);
    // The grid's scroll content is one frame width per page of the page control, with zero height,
    // so it scrolls only sideways.
    EXPECT_EQ(page->methodGrid().scrollView()->contentSize(),
              ui::Size(page->methodGrid().scrollView()->frame().width() * page->methodGrid().pageControl()->numberOfPages(),
                       0));
    EXPECT_FALSE(panelShown());
}

// With an empty deal number the answer is ignored: the token stays "tok1" rather than "tok2", the
// summary stays blank, and yet no failure panel shows.
TEST_F(PayDialogueTest, OrderAnswerWithoutADealNumberShowsThePageUnfilled) {
    page->dialogue().dataMap() = {{"dealseq", ""}, {"token", "tok1"}};
    answer("sdkps", R"({"result":{"code":0},"token":"tok2","gname":"游戏","ptype":[]})");
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(page->dialogue().dataMap()["token"], "tok1");
    EXPECT_EQ(page->summary().gameName()->text(), "");
}

// An empty body from the order endpoint is no failure. The facade is asked to show its top view,
// and the panel's web view loads the cashier that DESUtils::getPay builds from the whole order and
// the base address, with its close button shown and a border width of 1.
TEST_F(PayDialogueTest, EmptyOrderAnswerOpensTheWebCashierForTheWholeOrder) {
    settings.payServerBaseAddress = "http://pay.test";
    const BottomView::Dictionary order = {{"dealseq", "d7"}, {"fee", "6"}, {"sign", "s1"}};
    page->dialogue().dataMap() = nlohmann::json(order);
    answer("sdkps", "");

    EXPECT_EQ(events, Events{"ishowTopView"});
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(overlayHidden());
    EXPECT_EQ(page->stateView()->webView()->currentUrl(), DESUtils::getPay(order, "http://pay.test"));
    EXPECT_FALSE(page->stateView()->closeBtn()->isHidden());
    EXPECT_EQ(page->stateView()->webView()->borderWidth(), 1);
}

// With no dialogue token the comparison is skipped, so the mismatched "tok9" still ends in the
// card success report.
TEST_F(PayDialogueTest, WithoutADialogueTokenTheTokenIsNotChecked) {
    page->dialogue().dataMap().erase("token");
    answer("sdkmpd", R"({"result":{"code":0},"token":"tok9","paytype":"szx"})");
    EXPECT_EQ(events, (Events{"isShowGoBackBtn 1", "userPayCardSuccess"}));
}

// Three method answers in turn on one page. The client app answer stores vd, given as the text
// "3", as kind 3 and opens the Alipay app with respdata under the app scheme. The card network
// answer keeps respdata for the card payment. The web cashier answer loads respdata in the web
// view with the close button hidden.
TEST_F(PayDialogueTest, MethodAnswersHandTheOrderOn) {
    answer("sdkmd",
           R"({"result":{"code":0},"token":"tok1","paytype":"alipaysafe","respdata":"o=1","vd":"3"})");
    EXPECT_EQ(page->dialogue().kind(), 3);
    ASSERT_EQ(alipay->openedUrls().size(), 1u);
    EXPECT_EQ(alipay->openedUrls()[0], kits::AlipayBridge::clientAppUrl("o=1", "dizuvodova"));

    answer("sdkmd",
           R"({"result":{"code":0},"token":"tok1","paytype":"unionpay","respdata":"<order/>"})");
    EXPECT_EQ(page->dialogue().unionpayMap()["respdata"], "<order/>");

    answer("sdkmd",
           R"({"result":{"code":0},"token":"tok1","paytype":"alipaywap","respdata":"http://pay.test/c"})");
    EXPECT_EQ(page->stateView()->webView()->currentUrl(), "http://pay.test/c");
    EXPECT_TRUE(page->stateView()->closeBtn()->isHidden());
    // Calling web_load as the web view would hides the overlay and leaves the panel holding the
    // cashier.
    page->web_load();  // the cashier page has loaded
    EXPECT_TRUE(overlayHidden());
    EXPECT_TRUE(panelShown());
}

// A timed-out request shows the panel with its refresh button and reports nothing to the facade.
// Refreshing resends the stored request with the same body, address and tag, so the retry carries
// exactly the bytes of the first attempt.
TEST_F(PayDialogueTest, AFailedRequestOffersTheRefreshWhichSendsTheSameBytesAgain) {
    player.tap(*page->methodGrid().paymentViewArray()[1]);  // the card network: "sdkmd"
    ASSERT_EQ(client->sent.size(), 1u);
    page->dialogue().resultFaile({net::ErrorKind::TimedOut, "timed out"}, client->sent[0].info);

    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(overlayHidden());
    EXPECT_FALSE(page->stateView()->freshBtn()->isHidden());
    EXPECT_TRUE(events.empty());

    page->freshInitDate();
    ASSERT_EQ(client->sent.size(), 2u);
    EXPECT_EQ(client->sent[1].body, client->sent[0].body);
    EXPECT_EQ(client->sent[1].urlAddress, client->sent[0].urlAddress);
    EXPECT_EQ(client->sent[1].info, client->sent[0].info);
    EXPECT_EQ(page->stateView()->oneLineLabel()->text(), "数据加载中,请稍后");
}

// Each action would send a request, yet none goes out. The first three run after the token is
// erased below; the last two bring an order with no sign or one too short. All must end on the
// unusable-data code line, with the overlay hidden and no spinner left running.
TEST_F(PayDialogueTest, ARequestThatCannotBeBuiltShowsTheUnusableAnswer) {
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"Alipay", [this] { player.tap(*page->methodGrid().paymentViewArray()[0]); }},
        {"card network", [this] { player.tap(*page->methodGrid().paymentViewArray()[1]); }},
        {"prepaid card",
         [this] {
             player.tap(*page->methodGrid().paymentViewArray()[2]);
             player.type(*page->cardForm().userNameField()->textField(), "12345678");
             player.type(*page->cardForm().passwordField()->textField(), "87654321");
             // The first amount cell of the card form is chosen before submitting.
             player.tap(*page->cardForm().selectMoneyView()->subviews()[0]->subviews()[0]);
             player.tap(*page->cardForm().submitBtn());
         }},
        {"order without a sign",
         [this] {
             page->setShopInfo({{"dealseq", "d2"}});
         }},
        {"order with a short sign",
         [this] {
             page->setShopInfo({{"dealseq", "d2"}, {"sign", "0123456789a"}});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeDialoguePage();
        page->dialogue().dataMap().erase("token");  // the order answer carried none
        c.act();
        EXPECT_TRUE(client->sent.empty());
        EXPECT_TRUE(panelShown());
        EXPECT_EQ(codeLine(), "错误代码:服务器传输数据异常");
        EXPECT_TRUE(overlayHidden());
        EXPECT_FALSE(page->stateView()->loadind()->isAnimating()) << "no waiting left";
    }
}

// With the page's starting kind, checkAlipayResult judges the return URL itself and sends nothing.
// It returns 0 for status 9000 with a signature that verifies against the public key, 1 for
// another status or a URL that is no result, and 2 for a bad signature. Kind 3 instead sends the
// result to the sdkvd endpoint and returns -1 while the answer is pending.
TEST_F(PayDialogueTest, AlipayResultsAreCheckedLocallyUntilTheServerIsAskedTo) {
    testing_support::TemporaryFolder keys;
    settings.alipayPublicKey = OpensslCommand::makeRsaKeyPair(keys.path());
    // The page is rebuilt because its settings now hold the public key of a fresh pair, whose
    // private half signs the texts below.
    makeDialoguePage();
    const auto returnUrl = [&](int status, const std::string& text, const std::string& signature) {
        return kits::AlipayBridge::returnUrl("dizuvodova", {status, text, signature});
    };
    const std::string paid = "out_trade_no=\"d1\"&success=\"true\"";
    const struct {
        std::string url;
        int code;
    } local[] = {
        {returnUrl(9000, paid, OpensslCommand::signSha1Base64(paid, keys.path())), 0},
        {returnUrl(6001, paid, OpensslCommand::signSha1Base64(paid, keys.path())), 1},
        {"dizuvodova://other/", 1},
        {returnUrl(9000, paid, OpensslCommand::signSha1Base64("other", keys.path())), 2},
    };
    for (const auto& c : local) EXPECT_EQ(page->checkAlipayResult(c.url), c.code) << c.url;
    EXPECT_TRUE(client->sent.empty());

    page->dialogue().setKind(3);
    EXPECT_EQ(page->checkAlipayResult(local[0].url), -1);
    ASSERT_EQ(client->sent.size(), 1u);
    EXPECT_EQ(client->sent[0].info, tag("sdkvd"));
    // The server reads the token, the paytype alipaysafe and the whole signed result text as
    // verifydata.
    EXPECT_EQ(plainText(client->sent[0]), "token=tok1&paytype=alipaysafe&verifydata=" + paid);
    EXPECT_TRUE(client->sent[0].receiver) << "the check answers to itself";
    EXPECT_TRUE(page->dialogue().sendInfoMap().empty()) << "the refresh link never resends it";
}

// The check's answer is judged by the token the check was sent with, whatever order the page
// holds by then, and the page shows nothing of it.
TEST_F(PayDialogueTest, TheServersCheckReachesTheFacadeAsTheAnswerHoldsIt) {
    // The code reaches checkResult as the answer holds it: a number as a number, text as quoted
    // text. A token other than the one sent, or none at all, is dropped without a report. An
    // unreadable or failed answer reports "2".
    const struct {
        const char* name;
        std::optional<std::string> body;  // nothing: the request fails
        Events events;
    } cases[] = {
        {"paid", R"({"result":{"code":0},"token":"tok1"})", {"checkResult 0"}},
        {"not paid, as text", R"({"result":{"code":"1"},"token":"tok1"})", {"checkResult \"1\""}},
        {"token differs", R"({"result":{"code":0},"token":"tok9"})", {}},
        {"token missing", R"({"result":{"code":0}})", {}},
        {"unreadable", "<html>busy</html>", {"checkResult \"2\""}},
        {"failed", std::nullopt, {"checkResult \"2\""}},
    };
    page->dialogue().setKind(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        client->sent.clear();
        page->dialogue().dataMap()["token"] = "tok1";
        page->checkAlipayResult(
            kits::AlipayBridge::returnUrl("dizuvodova", {9000, "paid", "signature"}));
        ASSERT_EQ(client->sent.size(), 1u);
        // The dialogue's token changes before the answer arrives, so only a check that kept the
        // token it was sent with can still accept "tok1".
        page->dialogue().dataMap()["token"] = "tok2";  // the next order's
        page->showStateView(false);
        // The receiver recorded with the request is handed the answer directly, as the client
        // would.
        auto& check = *client->sent[0].receiver;
        if (c.body) {
            check.resultSuccess(c.body, tag("sdkvd"));
        } else {
            check.resultFaile({net::ErrorKind::Other, "refused"}, tag("sdkvd"));
        }
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(panelShown());
    }
}

// With kind 1 and no token the check cannot be built, yet checkAlipayResult still returns -1.
// Failure "2" is reported only once player.advance(0) lets pending work run, never during the call
// itself.
TEST_F(PayDialogueTest, ACheckThatCannotBeSentFailsAfterThePendingAnswer) {
    page->dialogue().setKind(1);
    page->dialogue().dataMap().erase("token");
    EXPECT_EQ(page->checkAlipayResult("dizuvodova://safepay/?x"), -1);
    EXPECT_TRUE(events.empty());
    player.advance(0);
    EXPECT_EQ(events, Events{"checkResult \"2\""});
    EXPECT_TRUE(client->sent.empty());
}

// In these rows only "0000" in cupsRespCode counts as paid, giving code "1" and the success line.
// Another code, whether empty, spaced or lettered, gives "-1" and shows itself on the code line.
// Missing or misordered tags, empty text or no text fall back to the order-error line. resultStr
// is respDesc when present, else empty.
TEST_F(PayDialogueTest, CardResultIsPaidOnlyForAnAllDigitZeroCode) {
    const struct {
        std::optional<std::string> text;
        std::string code;
        std::string resultStr;
        std::string codeLine;  // empty: the success view
    } cases[] = {
        {"<upop><cupsRespCode>0000</cupsRespCode><respDesc>支付成功</respDesc></upop>", "1",
         "支付成功", ""},
        {"<cupsRespCode>1001</cupsRespCode><respDesc>余额不足</respDesc>", "-1", "余额不足",
         "错误代码:1001"},
        {"<cupsRespCode></cupsRespCode>", "-1", "", "错误代码:"},
        {"<cupsRespCode>00a</cupsRespCode>", "-1", "", "错误代码:00a"},
        {"<cupsRespCode> 0</cupsRespCode>", "-1", "", "错误代码: 0"},
        {"</cupsRespCode>0<cupsRespCode>", "-1", "", "错误代码:订单错误"},
        {"<respDesc>支付成功</respDesc>", "-1", "支付成功", "错误代码:订单错误"},
        {"", "-1", "", "错误代码:订单错误"},
        {std::nullopt, "-1", "", "错误代码:订单错误"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("(nothing)"));
        events.clear();
        page->showWaitProgress();
        page->dialogue().unionpayResult(c.text);
        // Every row reports to the facade, led by the order's deal number d1.
        EXPECT_EQ(events, Events{"unionpayResult d1 " + c.code + " " + c.resultStr});
        EXPECT_TRUE(overlayHidden());
        EXPECT_TRUE(panelShown());
        if (c.codeLine.empty()) {
            EXPECT_EQ(page->stateView()->oneLineLabel()->text(), "恭喜您,已成功完成支付!");
        } else {
            EXPECT_EQ(codeLine(), c.codeLine);
        }
    }
}

// clearData stops the client once, hides and empties the card form, and resets the amount to -1
// and the method to 0. It empties the summary, method list, order data, pending request and panel
// info, while the kind set to 3 survives.
TEST_F(PayDialogueTest, ClearingEmptiesThePageButKeepsHowAlipayResultsAreChecked) {
    player.tap(*page->methodGrid().paymentViewArray()[2]);  // the card form
    player.type(*page->cardForm().userNameField()->textField(), "12345678");
    page->dialogue().setKind(3);
    page->summary().gameName()->setText("游戏");
    page->stateView()->infoMap()["dealseq"] = "d1";

    page->clearData();

    EXPECT_EQ(client->stops, 1);
    EXPECT_TRUE(page->cardForm().cardInfoView()->isHidden());
    EXPECT_TRUE(page->cardForm().selectMoneyBackground()->isHidden());
    EXPECT_EQ(page->cardForm().userNameField()->textField()->text(), "");
    EXPECT_FALSE(page->cardForm().userNameField()->textField()->isFirstResponder());
    EXPECT_EQ(page->summary().gameName()->text(), "");
    EXPECT_EQ(page->cardForm().selectPayMoney(), -1);
    EXPECT_EQ(page->methodGrid().selectPayMode(), 0);
    EXPECT_TRUE(page->dialogue().payTypeList().empty());
    EXPECT_TRUE(page->methodGrid().paymentViewArray().empty());
    EXPECT_TRUE(page->cardForm().chooseMoneyArray().empty());
    EXPECT_TRUE(page->dialogue().dataMap().empty());
    EXPECT_TRUE(page->dialogue().sendInfoMap().empty());
    EXPECT_TRUE(page->stateView()->infoMap().empty());
    EXPECT_EQ(page->dialogue().kind(), 3);
}

// setShopInfo with a method request in flight stops it and hides its overlay. It clears the method
// list, replaces the order data, scrolls the background back to the top, and sends the new order
// to sdkps under the panel's loading text; the kind is kept, as in clearData.
TEST_F(PayDialogueTest, ANewOrderStopsThePreviousOneAndStartsClean) {
    player.tap(*page->methodGrid().paymentViewArray()[1]);  // "sdkmd" in flight under the overlay
    page->dialogue().setKind(3);
    page->background()->setContentOffset({0, 120});  // scrolled down to a card form
    page->setShopInfo({{"dealseq", "d2"}, {"sign", "0123456789abcdef0123456789abcdef"}});

    EXPECT_EQ(client->stops, 1);
    EXPECT_TRUE(overlayHidden());
    EXPECT_TRUE(page->dialogue().payTypeList().empty());
    EXPECT_EQ(page->dialogue().dataMap(), (nlohmann::json{{"dealseq", "d2"},
                                              {"sign", "0123456789abcdef0123456789abcdef"}}));
    EXPECT_EQ(page->dialogue().kind(), 3);
    EXPECT_EQ(page->background()->contentOffset(), (ui::Point{0, 0}));
    EXPECT_EQ(page->stateView()->oneLineLabel()->text(), "数据加载中,请稍后");
    EXPECT_EQ(client->sent.back().info, tag("sdkps"));
}

// After a card refusal raises the panel, gobackAction hides it and shows the page's scrolling
// background again.
TEST_F(PayDialogueTest, BackLeavesThePanelForThePage) {
    answer("sdkmpd", R"({"result":{"code":1013}})");
    page->gobackAction();
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(page->background()->isHidden());
}

}  // namespace
