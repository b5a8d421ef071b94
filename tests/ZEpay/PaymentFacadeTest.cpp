/*
 * Drives the payment facade through its public operations and the centre page's dialogue, using
 * the base fixture's recording client and a game delegate that logs each callback as text. The
 * fixture fills the settings, creates the facade, lays it out at 480 by 320 and hands it the game.
 * Each order() call then sets a deal number and sign on the facade. Tests feed answers straight
 * into the page's dialogue under an endpoint tag, tap buttons through the player, or post
 * notifications from the page's state view. They then check frames, visibility, the client's sent
 * requests and the game's event log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libs/ZEpay/PayEnvelope.h"
#include "libs/ZEpay/ServiceRequest.h"
#include "libs/ZEpay/ZE_PaySDK.h"
#include "libs/ZEpay/centre/AlipayServerCheck.h"
#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEpay/centre/PayDialogue.h"
#include "libs/ZEpay/centre/PaymentMethodGrid.h"
#include "libs/ZEpay/widgets/StateView.h"
#include "libs/ZEpay/widgets/TopView.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/ZEpay/centre/CentrePageTest.h"

namespace {

using Events = std::vector<std::string>;

// A game side that takes only what every game side takes.
class BehaviourOnlyGame : public ZE_PaySDKDelegate {
public:
    // Each callback is logged as one string, so a test can compare the whole ordered log against a
    // single vector.
    void userBehavior(int behavior) override {
        events.push_back("userBehavior " + std::to_string(behavior));
    }
    // Game's overrides append to this same vector, so one log holds every callback in the order it
    // arrived.
    Events events;
};

// A game side that takes every outcome.
class Game : public BehaviourOnlyGame,
             public ZE_PaySDKUnionpayResultDelegate,
             public ZE_PaySDKPayStateDelegate {
public:
    void checkResult(int code) override { events.push_back("checkResult " + std::to_string(code)); }
    // If the report has no "code" key, at() throws std::out_of_range and fails the test instead of
    // logging an empty entry.
    void unionpayResult(const std::map<std::string, std::string>& result) override {
        events.push_back("unionpayResult " + result.at("code"));
    }
    // The "select" entry of the choice is logged, so the pay-doing cases below can match on the
    // chosen value.
    void payStateClick(const std::map<std::string, std::string>& choice) override {
        events.push_back("payStateClick " + choice.at("select"));
    }
};

// Each test builds a fresh facade on the base fixture's client, so client->sent holds only the
// requests made in that test.
class PaymentFacadeTest : public testing_support::CentrePageTest {
protected:
    // The settings and the device class are set before ZE_PaySDK::create. setFrame followed by
    // layoutIfNeeded gives the 480 by 320 frame, the 44-high title bar and the 276-high page that
    // the layout checks start from.
    PaymentFacadeTest() {
        settings.payServerBaseAddress = "http://pay.test";
        settings.payDesKeySuffix = "qz";
        settings.envelopeIv = "Iv8bytes";
        useDevice("iPhone");
        facade = ZE_PaySDK::create(settings, client);
        facade->setFrame({0, 0, 480, 320});
        facade->layoutIfNeeded();
        facade->setZe_delegate(game);
    }

    // Each call is one new order: setValue with a deal number and the same fixed sign. The tests
    // show that each call shows the centre and sends one request.
    void order(const std::string& dealseq) {
        facade->setValue({{"dealseq", dealseq}, {"sign", "0123456789abcdef0123456789abcdef"}});
    }
    const BottomView& page() const { return *facade->bom(); }
    // This equals the info the client records for a request to that endpoint, as the second test
    // checks. Answers passed to resultSuccess under this tag are therefore treated as answers to
    // that request.
    std::string tag(const char* endpoint) const {
        return PayEnvelope::endpointAddress(endpoint, settings);
    }

    // The game is handed to the facade in the constructor, and tests read its event log directly.
    std::shared_ptr<Game> game = std::make_shared<Game>();
    std::shared_ptr<ZE_PaySDK> facade;
};

TEST_F(PaymentFacadeTest, ThePageIsMadeAtTheFirstOrderAndNotBefore) {
    // Counts the facade background's subviews: only the title bar before the first order, then the
    // title bar and the page.
    const auto pageCount = [&] { return facade->background()->subviews().size(); };
    facade->setViewController({}, "dizuvodova");
    EXPECT_EQ(pageCount(), 1u) << "the title bar alone";
    EXPECT_TRUE(client->sent.empty());

    order("d1");
    ASSERT_EQ(pageCount(), 2u);
    EXPECT_EQ(facade->background()->subviews()[1], facade->bom()) << "the page over the title bar";
    // On a 320-high facade, the 44-point title bar leaves 276 points for the page below it.
    EXPECT_EQ(page().frame(), ui::Rect(0, 44, 480, 276));
    EXPECT_EQ(facade->bom()->dialogue().appSchemeMap().at("appScheme"), "dizuvodova") << "the scheme given before";
    ASSERT_EQ(client->sent.size(), 1u) << "through the client the facade was made with";
}

TEST_F(PaymentFacadeTest, EachOrderShowsTheCentreAndGoesToThePayServer) {
    // The centre starts hidden and is shown by the first order.
    EXPECT_TRUE(facade->isHidden());
    order("d1");
    order("d2");
    EXPECT_FALSE(facade->isHidden());
    EXPECT_FALSE(facade->background()->isHidden());
    ASSERT_EQ(client->sent.size(), 2u);
    // The second order sends its own sdkps request, and the dialogue then holds d2, so a later
    // order replaces the earlier one's data.
    EXPECT_EQ(client->sent[1].info, tag("sdkps"));
    EXPECT_EQ(page().dialogue().dataMap()["dealseq"], "d2");
}

TEST_F(PaymentFacadeTest, TheTitleBarTopsThePageUntilTheWholeOrderCashierFillsTheCentre) {
    EXPECT_EQ(facade->background()->frame(), ui::Rect(0, 0, 480, 320));
    EXPECT_EQ(facade->top()->frame(), ui::Rect(0, 0, 480, 44));
    EXPECT_EQ(page().frame(), ui::Rect(0, 44, 480, 276));

    order("d1");
    // An empty sdkps answer is the case this test uses for the whole-order cashier. The title bar
    // hides, and the page and panel both take the full 480 by 320.
    facade->bom()->dialogue().resultSuccess("", tag("sdkps"));
    EXPECT_TRUE(facade->top()->isHidden());
    EXPECT_EQ(page().frame(), ui::Rect(0, 0, 480, 320));
    EXPECT_EQ(page().stateView()->frame(), ui::Rect(0, 0, 480, 320));

    // The cashier's own close button closes the centre.
    facade->layoutIfNeeded();
    // tap returns the view that was hit. Asserting that it is the close button proves the tap was
    // not taken by a view above it.
    ASSERT_EQ(player.tap(*page().stateView()->closeBtn()), page().stateView()->closeBtn());
    EXPECT_FALSE(facade->top()->isHidden());
    EXPECT_EQ(page().frame(), ui::Rect(0, 44, 480, 276));
    // The panel shrinks back to the page's 276-point height, so the next order starts from the
    // normal layout.
    EXPECT_EQ(page().stateView()->frame(), ui::Rect(0, 0, 480, 276)) << "the next order's panel";
    EXPECT_TRUE(facade->isHidden());
    EXPECT_EQ(game->events, Events{"userBehavior 2"});
    // Closing drops the order's data as well as hiding the centre.
    EXPECT_TRUE(page().dialogue().dataMap().empty());
}

// The web view keeps 34 points on each side and 20 at top and bottom of the 480 by 300 page: 480 −
// 68 = 412 and 300 − 40 = 260.
TEST_F(PaymentFacadeTest, TheWholeOrderCashierIsWindowedAndItsCloseButtonEndsThePurchase) {
    // The panel is laid out at the next turn of the loop, or earlier where something asks.
    const struct {
        const char* name;
        std::function<void()> layoutPass;
    } cases[] = {
        {"laid out at once", [this] { facade->layoutIfNeeded(); }},
        {"laid out at the next turn", [this] { player.advance(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same facade runs both cases, so the second case starts from what the first left
        // behind: a hidden centre with its data emptied.
        game->events.clear();
        facade->setFrame({0, 0, 480, 300});
        facade->layoutIfNeeded();
        order("d1");
        facade->bom()->dialogue().resultSuccess("", tag("sdkps"));
        c.layoutPass();

        const auto& panel = *page().stateView();
        EXPECT_EQ(panel.webView()->frame(), ui::Rect(34, 20, 412, 260));
        EXPECT_EQ(panel.closeBtn()->frame(), ui::Rect(428, 10, 28, 28));
        ASSERT_EQ(player.tap(*panel.closeBtn()), panel.closeBtn());
        EXPECT_FALSE(facade->top()->isHidden());
        EXPECT_TRUE(facade->isHidden());
        EXPECT_EQ(game->events, Events{"userBehavior 2"});
        EXPECT_TRUE(page().dialogue().dataMap().empty());
        // After closing, the close button is hidden as well as the centre.
        EXPECT_TRUE(panel.closeBtn()->isHidden());
    }
}

TEST_F(PaymentFacadeTest, AClosedPurchaseLeavesNoBackButtonToTheNextOrder) {
    order("d1");
    // An sdkmd answer with code 1013 shows the title bar's left button. This is the state the next
    // order must not inherit.
    facade->bom()->dialogue().resultSuccess(R"({"result":{"code":1013}})", tag("sdkmd"));
    ASSERT_FALSE(facade->top()->leftBtn()->isHidden());

    // The right button closes the purchase before the second order arrives.
    player.tap(*facade->top()->rightBtn());
    order("d2");
    EXPECT_TRUE(facade->top()->leftBtn()->isHidden());
}

TEST_F(PaymentFacadeTest, AnotherCentreDoesNotHearThisCentresPanel) {
    const auto otherGame = std::make_shared<Game>();
    const auto otherClient = std::make_shared<testing_support::RecordingServiceRequest>();
    // A second facade with its own client and game, sharing the same settings. Its single order o1
    // must be left untouched by everything this centre's panel does.
    const auto other = ZE_PaySDK::create(settings, otherClient);
    other->setZe_delegate(otherGame);
    other->setValue({{"dealseq", "o1"}, {"sign", "0123456789abcdef0123456789abcdef"}});
    auto& panel = *page().stateView();
    const struct {
        const char* name;
        std::function<void()> tap;
        Events heard;
    } cases[] = {
        {"close", [&] { panel.closeBtnAction(); }, {"userBehavior 2"}},
        {"pay-doing report", [&] { panel.payState(*panel.payFailedBtn()); },
         {"payStateClick fail"}},
        {"refresh", [&] { panel.clickFreshBtn(); }, {}},
    };
    // Each case first places a new order d1 on this centre, then acts on the panel.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game->events.clear();
        order("d1");
        c.tap();
        EXPECT_EQ(game->events, c.heard);
        // The other centre hears nothing, stays shown, has still sent only its one request, and
        // keeps o1.
        EXPECT_TRUE(otherGame->events.empty());
        EXPECT_FALSE(other->isHidden());
        EXPECT_EQ(otherClient->sent.size(), 1u);
        EXPECT_EQ(other->bom()->dialogue().dataMap()["dealseq"], "o1");
    }
}

TEST_F(PaymentFacadeTest, OutcomesReachTheGameAndEndTheCentre) {
    const struct {
        const char* name;
        std::function<void(ZE_PaySDK&)> outcome;
        Events events;
    } cases[] = {
        {"card paid",
         [](ZE_PaySDK& f) {
             // A unionpay answer whose cupsRespCode is 0000 reaches the game as unionpayResult 1.
             f.bom()->dialogue().unionpayResult("<cupsRespCode>0000</cupsRespCode><respDesc>ok</respDesc>");
         },
         {"unionpayResult 1"}},
        {"pay-doing report",
         [](ZE_PaySDK& f) {
             // The notification is posted with this page's state view as the sender, and its deal
             // number d1 matches the open order.
             ns::NotificationCenter::defaultCenter().post(
                 StateView::kPayDoingNotification,
                 ZE_PaySDK::Dictionary{{"dealseq", "d1"}, {"select", "fail"}}, nullptr,
                 f.bom()->stateView().get());
         },
         {"payStateClick fail"}},
        {"close", [](ZE_PaySDK& f) { f.clickRightBtn(); }, {"userBehavior 2"}},
    };
    for (const auto& c : cases) {
        game->events.clear();
        order("d1");
        c.outcome(*facade);
        // There is no SCOPED_TRACE here, so each check carries the case name itself.
        EXPECT_EQ(game->events, c.events) << c.name;
        EXPECT_TRUE(facade->isHidden()) << c.name;
        EXPECT_TRUE(page().dialogue().dataMap().empty()) << c.name;
    }
}

// The delegate set here is only a ZE_PaySDKDelegate. None of the three outcome reports below
// reaches it or ends the centre: it stays shown, keeps d1 and logs nothing.
TEST_F(PaymentFacadeTest, AGameSideWithoutOutcomeOperationsLeavesTheCentreOpen) {
    const auto behaviourOnly = std::make_shared<BehaviourOnlyGame>();
    facade->setZe_delegate(behaviourOnly);
    order("d1");
    facade->bom()->dialogue().unionpayResult(std::nullopt);
    ns::NotificationCenter::defaultCenter().post(StateView::kPayDoingNotification,
                                                 ZE_PaySDK::Dictionary{{"select", "success"}},
                                                 nullptr, page().stateView().get());
    facade->bom()->dialogue().reports.checkResult(0);

    EXPECT_FALSE(facade->isHidden());
    EXPECT_EQ(page().dialogue().dataMap()["dealseq"], "d1");
    EXPECT_TRUE(behaviourOnly->events.empty());
}

TEST_F(PaymentFacadeTest, ServerCheckCodesReachTheGameAsIntegersAndLeaveTheCentreAlone) {
    order("d1");
    facade->setHidden(true);  // as the shell does when the client app returns
    const auto& report = facade->bom()->dialogue().reports.checkResult;
    // The report is given the code as text, and the game receives the integer 1004.
    report("1004");
    report(0);
    // AlipayServerCheck::kFailed reaches the game as 2.
    report(AlipayServerCheck::kFailed);
    EXPECT_EQ(game->events, (Events{"checkResult 1004", "checkResult 0", "checkResult 2"}));
    // The reports neither show the hidden centre again nor clear the order's data.
    EXPECT_TRUE(facade->isHidden());
    EXPECT_EQ(page().dialogue().dataMap()["dealseq"], "d1");
}

TEST_F(PaymentFacadeTest, StepsOfTheFlowAreToldToTheGame) {
    order("d1");
    // The token is set to t so that it matches the token carried by each answer below.
    facade->bom()->dialogue().dataMap()["token"] = "t";
    facade->bom()->dialogue().resultSuccess(R"({"result":{"code":0},"token":"t","paytype":"szx"})",
                                 tag("sdkmpd"));
    facade->bom()->dialogue().resultSuccess(
        R"({"result":{"code":0},"token":"t","paytype":"alipaywap","respdata":"http://pay.test/c"})",
        tag("sdkmd"));
    // Per the expected log, the szx answer gives behaviour 1, alipaywap gives 3, and unionpay
    // gives 0 followed by the card result.
    facade->bom()->dialogue().resultSuccess(R"({"result":{"code":0},"token":"t","paytype":"unionpay"})",
                                 tag("sdkmd"));
    // Without a presenting controller the card screen fails at once, as if the player left it.
    EXPECT_EQ(game->events, (Events{"userBehavior 1", "userBehavior 3", "userBehavior 0",
                                    "unionpayResult -1"}));
}

TEST_F(PaymentFacadeTest, TheBackButtonFollowsRetryableRefusalsAndLeadsBackToThePage) {
    order("d1");
    facade->bom()->dialogue().resultSuccess(R"({"result":{"code":1013}})", tag("sdkmpd"));
    EXPECT_FALSE(facade->top()->leftBtn()->isHidden());

    // Tapping back hides the button and the panel and brings back the page underneath.
    player.tap(*facade->top()->leftBtn());
    EXPECT_TRUE(facade->top()->leftBtn()->isHidden());
    EXPECT_TRUE(page().stateView()->isHidden());
    EXPECT_FALSE(page().background()->isHidden());
}

TEST_F(PaymentFacadeTest, TheRefreshLinkSendsTheLastRequestAgain) {
    order("d1");
    // A timed-out sdkps request is the failure that leaves the refresh link to act on.
    facade->bom()->dialogue().resultFaile({net::ErrorKind::TimedOut, "timed out"}, tag("sdkps"));
    ns::NotificationCenter::defaultCenter().post(StateView::kRefreshNotification, {}, nullptr,
                                                 page().stateView().get());
    ASSERT_EQ(client->sent.size(), 2u);
    // The resent request has the same body and address as the first, so the refresh replays the
    // request rather than building a new one.
    EXPECT_EQ(client->sent[1].body, client->sent[0].body);
    EXPECT_EQ(client->sent[1].urlAddress, client->sent[0].urlAddress);
}

}  // namespace
