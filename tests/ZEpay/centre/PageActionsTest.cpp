/*
 * Drives the payment centre page's actions. Covered are setting an order, the method request, card
 * network payment through an installed headless card plugin, the delayed pay-doing panel after the
 * Alipay client opens, keyboard dismissal and the page control following the method pages. The
 * helpers makeOrderPage, makeCardPage, method, cardMethods and plainText come from PageRolesTest.
 * player advances time and plays drags, and the recording client captures each request the page
 * sends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEpay/centre/PayDialogue.h"
#include "libs/ZEpay/centre/PaymentMethodGrid.h"
#include "libs/ZEpay/centre/PrepaidCardForm.h"
#include "libs/ZEpay/widgets/CustomPageControl.h"
#include "libs/ZEpay/widgets/CustomTextFieldEx.h"
#include "libs/ZEpay/widgets/ProgressView.h"
#include "libs/ZEpay/widgets/StateView.h"
#include "platform/foundation/Log.h"
#include "platform/kits/CardPaymentPlugin.h"
#include "platform/kits/HeadlessCardPaymentPlugin.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "tests/ZEpay/centre/PageRolesTest.h"

namespace {

using testing_support::PageRolesTest;

class PageActionsTest : public PageRolesTest {
protected:
    // The plugin is installed per test and removed in the destructor, so no later test sees this
    // test's plugin or its started list.
    PageActionsTest() { kits::CardPaymentPlugin::install(plugin); }
    ~PageActionsTest() override { kits::CardPaymentPlugin::install(nullptr); }

    std::shared_ptr<kits::HeadlessCardPaymentPlugin> plugin =
        std::make_shared<kits::HeadlessCardPaymentPlugin>();
};

TEST_F(PageActionsTest, AnOrderShowsThePanelWaitingAndAsksForItsMethods) {
    const auto page = makePage("iPhone", {320, 480});
    const BottomView::Dictionary order = {{"dealseq", "d7"},
                                          {"fee", "6"},
                                          {"uid", "a&b"},
                                          {"sign", "0123456789abcdef0123456789abcdef"}};
    // Shows the panel with its loading line, hides the background, stores the order in the
    // dialogue and sends one method request.
    page->setShopInfo(order);

    EXPECT_FALSE(page->stateView()->isHidden());
    EXPECT_TRUE(page->background()->isHidden());
    EXPECT_EQ(page->stateView()->oneLineLabel()->text(), "数据加载中,请稍后");
    EXPECT_FALSE(page->stateView()->oneLineLabel()->isHidden());
    EXPECT_EQ(page->stateView()->infoMap().at("dealseq"), "d7");
    EXPECT_EQ(page->dialogue().dataMap(), nlohmann::json(order));
    ASSERT_EQ(client->sent.size(), 1u);
    const auto& sent = client->sent[0];
    EXPECT_EQ(sent.info, "http://pay.test/zepay/sdkps");
    // The sign travels only in the query string of the URL.
    EXPECT_EQ(sent.urlAddress, "http://pay.test/zepay/sdkps?sign=0123456789abcdef0123456789abcdef");
    // The decoded body holds the other fields as key=value pairs joined by & in key order, with
    // sign left out.
    EXPECT_EQ(plainText(sent), "dealseq=d7&fee=6&uid=a&b");
    // The dialogue keeps the body, URL and info it sent under des, urlStr and info.
    EXPECT_EQ(page->dialogue().sendInfoMap(),
              (BottomView::Dictionary{
                  {"des", sent.body}, {"urlStr", sent.urlAddress}, {"info", sent.info}}));
}

TEST_F(PageActionsTest, MethodRequestWithoutADialogueTokenIsNotSent) {
    const auto page = makeOrderPage("iPhone", {320, 480}, {method("unionpay")});
    // With the token gone, neither method request may be sent. The overlay stays hidden, and the
    // log names the request path.
    page->dialogue().dataMap().erase("token");
    ns::LogCapture log;
    page->dialogue().doAlipaySafe(0);
    page->dialogue().openUrlInWebView();
    EXPECT_TRUE(client->sent.empty());
    EXPECT_TRUE(page->waitProgress()->isHidden());
    EXPECT_TRUE(log.contains("sdkmd"));
}

TEST_F(PageActionsTest, CardNetworksScreenIsPushedWithItsOrderUnderTheBusyOverlay) {
    const auto page = makeOrderPage("iPhone", {320, 480}, {method("unionpay")});
    const auto gameScreen = std::make_shared<ui::ViewController>();
    // The navigation controller wraps the game screen, so the page, given that screen, has a stack
    // to push the card screen onto.
    const auto navigation = std::make_shared<ui::NavigationController>(gameScreen);
    page->setViewController(gameScreen);
    // The respdata value becomes the order XML handed to the plugin.
    page->dialogue().unionpayMap() = {{"paytype", "unionpay"}, {"respdata", "<order>9</order>"}};

    page->doUnionpay();
    ASSERT_EQ(plugin->started().size(), 1u);
    EXPECT_EQ(plugin->started()[0].orderXml, "<order>9</order>");
    EXPECT_EQ(navigation->topViewController(), plugin->started()[0].screen);
    // The overlay stays up under the pushed card screen.
    EXPECT_FALSE(page->waitProgress()->isHidden());
}

TEST_F(PageActionsTest, PayDoingPanelFollowsOneSecondAfterTheAlipayClientAppOpened) {
    const auto page = makeOrderPage("iPhone", {320, 480}, {method("alipaywap")});
    page->showWaitProgress();
    // Opening the Alipay client app hides the overlay at once, and the panel follows only after
    // kPayDoingDelay.
    page->dialogue().doPayAction();
    EXPECT_TRUE(page->waitProgress()->isHidden());

    // Just short of the delay, neither the panel nor its pay-doing view has appeared.
    player.advance(PayDialogue::kPayDoingDelay - 0.01);
    EXPECT_TRUE(page->stateView()->isHidden());
    EXPECT_TRUE(page->stateView()->payDoingView()->isHidden());
    // The remaining 0.01 crosses the delay and brings up both the panel and its pay-doing view.
    player.advance(0.01);
    EXPECT_FALSE(page->stateView()->isHidden());
    EXPECT_FALSE(page->stateView()->payDoingView()->isHidden());
    EXPECT_TRUE(page->background()->isHidden());
}

TEST_F(PageActionsTest, PayDoingWaitEndsWithItsOrder) {
    // Both a new order and clearData must stop the pending pay-doing step before it fires.
    for (const bool newOrder : {false, true}) {
        const auto page = makeOrderPage("iPhone", {320, 480}, {method("alipaywap")});
        page->dialogue().doPayAction();
        if (newOrder) {
            page->setShopInfo({{"dealseq", "next"}, {"sign", "0123456789abcdef0123456789abcdef"}});
        } else {
            page->clearData();
        }
        player.advance(PayDialogue::kPayDoingDelay);
        EXPECT_TRUE(page->stateView()->payDoingView()->isHidden()) << (newOrder ? "new order" : "cleared");
    }
}

TEST_F(PageActionsTest, PayDoingWaitEndsWithThePage) {
    auto page = makeOrderPage("iPhone", {320, 480}, {method("alipaywap")});
    page->dialogue().doPayAction();
    // The pending delayed step must not keep the page alive, and firing it after destruction must
    // do nothing.
    const std::weak_ptr<BottomView> gone = page;
    page.reset();
    EXPECT_TRUE(gone.expired());
    player.advance(PayDialogue::kPayDoingDelay);
}

TEST_F(PageActionsTest, KeyboardGoesDownOnATapOrAStillDragOfThePageOnly) {
    // Every case is run for both fields, and resignFirstResponder resets the field after each one.
    const auto page = makeCardPage("10,20");
    auto& number = *page->cardForm().userNameField()->textField();
    auto& password = *page->cardForm().passwordField()->textField();
    const struct {
        const char* name;
        std::function<void()> act;
        bool keyboardDown;
    } cases[] = {
        {"tap", [&] { page->tapGesture()->recognize(); }, true},
        {"page dragged, still",
         [&] {
             // A drag of the page background that ends without deceleration lowers the keyboard.
             // One that goes on decelerating leaves it up, and a drag of the method pages never
             // lowers it.
             player.drag(*page->background(), {0, 10}, ui::Deceleration::None);
         },
         true},
        {"page dragged, decelerating",
         [&] {
             player.drag(*page->background(), {0, 10}, ui::Deceleration::Decelerates);
         },
         false},
        {"method pages dragged, still",
         [&] {
             player.drag(*page->methodGrid().scrollView(), {0, 0}, ui::Deceleration::None);
         },
         false},
    };
    for (auto* field : {&number, &password}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_TRUE(field->becomeFirstResponder());
            c.act();
            EXPECT_EQ(!field->isFirstResponder(), c.keyboardDown);
            field->resignFirstResponder();
        }
    }
    page->cardForm().removeTextFieldResponder();  // nothing being edited: nothing happens
    EXPECT_FALSE(number.isFirstResponder());
}

TEST_F(PageActionsTest, PageControlFollowsTheMethodPagesWhenTheyComeToRest) {
    // 19 card methods make at least four method pages, as the drag to page 3 below needs.
    const auto page = makeOrderPage("iPhone", {320, 480}, cardMethods(19));
    const double width = page->methodGrid().scrollView()->frame().width();
    const struct {
        double offset;
        int pageShown;
    } cases[] = {{2 * width, 2}, {2 * width - 1, 1}, {width, 1}, {0, 0}};
    for (const auto& c : cases) {
        page->methodGrid().scrollView()->setContentOffset({c.offset, 0});
        // The delegate is called directly, without a real scroll.
        page->scrollViewDidEndDecelerating(*page->methodGrid().scrollView());
        EXPECT_EQ(page->methodGrid().pageControl()->currentPage(), c.pageShown) << c.offset;
    }
    // A real decelerating drag to 3 * width moves the dots to page 3 as well.
    player.drag(*page->methodGrid().scrollView(), {3 * width, 0}, ui::Deceleration::Decelerates);
    EXPECT_EQ(page->methodGrid().pageControl()->currentPage(), 3);
    // The scrolling page's own rest moves no dots.
    page->scrollViewDidEndDecelerating(*page->background());
    EXPECT_EQ(page->methodGrid().pageControl()->currentPage(), 3);
}

}  // namespace
