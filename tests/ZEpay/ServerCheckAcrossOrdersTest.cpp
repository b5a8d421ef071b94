// The pay server's check of an Alipay client result, answered while the player goes on: before
// the next order, while the next order waits for its methods, once they are shown, and after the
// next order was closed. The payment centre talks to a local pay server that holds the check's
// answer (and the next order's answer, where the moment needs it) until the test lets it go.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "libs/ZEpay/ServiceRequest.h"
#include "libs/ZEpay/ZE_PaySDK.h"
#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEpay/centre/PayDialogue.h"
#include "libs/ZEpay/centre/PaymentMethodGrid.h"
#include "libs/ZEpay/widgets/ProgressView.h"
#include "libs/ZEpay/widgets/StateView.h"
#include "libs/ZEpay/widgets/TopView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/kits/AlipayBridge.h"
#include "platform/kits/HeadlessAlipayBridge.h"
#include "platform/kits/Services.h"
#include "platform/ui/Application.h"
#include "tests/ZEpay/widgets/PayWidgetTest.h"
#include "tests/support/Gate.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/PngFile.h"

namespace {

using Events = std::vector<std::string>;
using testing_support::Gate;
using testing_support::RecordedRequest;
using testing_support::ScriptedReply;

// Both orders send this same sign.
constexpr const char* kSign = "0123456789abcdef0123456789abcdef";

// The facade's pay client, counting the server checks whose answer or failure has arrived: an
// answer of another order tells the game nothing, so the count is how the test knows it came.
class CheckCountingClient : public ServiceRequest {
public:
    using ServiceRequest::requestService;
    // Every receiver passed in is wrapped, so the count rises once that request ends. A null
    // receiver is passed on unwrapped and is not counted. The using line above keeps the base
    // class's other requestService overloads callable.
    void requestService(const std::string& body, const std::string& urlAddress,
                        const std::string& info,
                        std::shared_ptr<ServiceRequestDelegate> receiver) override {
        // Only requests sent with a receiver of their own are counted. The test waits for this
        // count to reach 1 after it lets the check's answer go.
        if (receiver) receiver = std::make_shared<Counted>(std::move(receiver), checksEnded);
        ServiceRequest::requestService(body, urlAddress, info, std::move(receiver));
    }

    // This field is incremented by reference from each wrapper, so the client must outlive every
    // pending answer. The fixture holds it in a shared_ptr for that reason.
    int checksEnded = 0;

private:
    class Counted : public ServiceRequestDelegate {
    public:
        Counted(std::shared_ptr<ServiceRequestDelegate> check, int& ended)
            : check_(std::move(check)), ended_(ended) {}
        void resultSuccess(const std::optional<std::string>& text,
                           const std::string& url) override {
            // The answer is forwarded before the count rises. By the time runUntil sees the new
            // count, the game's events from that answer are already logged.
            check_->resultSuccess(text, url);
            ++ended_;
        }
        void resultFaile(const net::Error& error, const std::string& url) override {
            check_->resultFaile(error, url);
            ++ended_;
        }

    private:
        std::shared_ptr<ServiceRequestDelegate> check_;
        int& ended_;
    };
};

class Game : public ZE_PaySDKDelegate {
public:
    void checkResult(int code) override { events.push_back("checkResult " + std::to_string(code)); }
    void userBehavior(int behavior) override {
        events.push_back("userBehavior " + std::to_string(behavior));
    }
    Events events;
};

// How the check's answer goes.
struct CheckAnswer {
    const char* name;
    ScriptedReply reply;
    Events heard;
};

// Where the next order is when the check's answer comes.
enum class Moment {
    BeforeTheNextOrder,
    WhileTheNextOrderWaits,
    AfterItsMethodsShow,
    AfterItIsClosed
};

// Gives the names used for parameter printing and for test names. The final return is reached only
// for a value outside the enum.
const char* nameOf(Moment moment) {
    switch (moment) {
        case Moment::BeforeTheNextOrder:
            return "before_the_next_order";
        case Moment::WhileTheNextOrderWaits:
            return "while_the_next_order_waits";
        case Moment::AfterItsMethodsShow:
            return "after_its_methods_show";
        case Moment::AfterItIsClosed:
            return "after_it_is_closed";
    }
    return "";
}

// googletest finds these PrintTo overloads by argument-dependent lookup and uses them to print
// parameters in failure messages.
void PrintTo(const CheckAnswer& answer, std::ostream* out) {
    *out << answer.name;
}
void PrintTo(Moment moment, std::ostream* out) {
    *out << nameOf(moment);
}

class ServerCheckAcrossOrdersTest
    : public testing_support::PayWidgetTest,
      public ::testing::WithParamInterface<std::tuple<CheckAnswer, Moment>> {
protected:
    ServerCheckAcrossOrdersTest() {
        useDevice("iPhone");
        // The picture is written so the alipaywap method gets a button in the grid, since methods
        // without a picture get none.
        testing_support::writePng(picture("paymentType/alipaywap.png"), 13, 7);
        // Installs the headless bridge whose opened URLs the test waits on. The destructor
        // installs an empty set again so later tests do not inherit it.
        kits::Services::install({.weChat = nullptr, .alipay = alipay});
        // Registers a handler for safepay that accepts every URL.
        ui::Application::shared().registerUrlHandler("safepay",
                                                     [](const std::string&) { return true; });
        // Routes are set up before the facade exists, so the first order already finds its answer.
        serve();
        AppSettings settings = buildSettings();
        // The pay server address points at the local server.
        settings.payServerBaseAddress = server.url("");
        facade = ZE_PaySDK::create(settings, client);
        facade->setFrame({0, 0, 480, 320});
        facade->layoutIfNeeded();
        facade->setZe_delegate(game);
        facade->setViewController({}, "dizuvodova");
    }
    ~ServerCheckAcrossOrdersTest() override {
        // Opening both gates releases any handler still waiting on them. The server can then stop
        // when it is destroyed ahead of the gates.
        checkAnswer.open();
        nextOrderAnswer.open();
        kits::Services::install({});
    }

    // Order d1 answers with token t1, d2 with t2; the Alipay method asks the server to check.
    void serve() {
        server.answer("/zepay/sdkps", [this](const RecordedRequest&) {
            // The counter is atomic because it is incremented on the server's side. Order d1 gets
            // 1 and d2 gets 2.
            const int order = ++ordersAnswered;
            // Only the second order, and only at the waiting moment, is held until the test opens
            // nextOrderAnswer.
            if (order == 2 && std::get<1>(GetParam()) == Moment::WhileTheNextOrderWaits) {
                nextOrderAnswer.wait();
            }
            return ScriptedReply{.body = R"({"result":{"code":0},"token":"t)" +
                                         std::to_string(order) +
                                         R"(","ptype":[{"code":"alipaywap"}]})"};
        });
        // Every sdkmd answer is this one fixed reply.
        server.answer("/zepay/sdkmd", ScriptedReply{.body = R"({"result":{"code":0},"token":"t1",
            "paytype":"alipaysafe","respdata":"o=1","vd":3})"});
        server.answer("/zepay/sdkvd", [this](const RecordedRequest&) {
            // The check's answer is held until the test opens the gate, and then the parameter's
            // reply is sent.
            checkAnswer.wait();
            return std::get<0>(GetParam()).reply;
        });
    }

    bool runUntil(const std::function<bool()>& condition) {
        // Pumps the main run loop until the condition holds. It returns false if the limit passes
        // first, and every caller asserts on that result.
        return ns::RunLoop::main().runUntil(condition, 10);
    }
    BottomView& page() { return *facade->bom(); }
    // The methods count as shown once the grid holds at least one button.
    bool methodsShown() { return !page().methodGrid().paymentViewArray().empty(); }

    void order(const std::string& dealseq) {
        facade->setValue({{"dealseq", dealseq}, {"sign", kSign}});
    }

    // Order d1 paid in the client app, which returns: the shell hides the centre and asks for
    // the result, which the pay server is now checking.
    void payInTheClientApp() {
        order("d1");
        ASSERT_TRUE(runUntil([&] { return methodsShown(); }));
        // alipaywap is the only method served, so the first button is that method.
        player.tap(*page().methodGrid().paymentViewArray()[0]);
        ASSERT_TRUE(runUntil([&] { return !alipay->openedUrls().empty(); }));
        facade->setHidden(true);
        // While the check is out with the server, the call returns -1, and the game hears the
        // outcome later through checkResult.
        ASSERT_EQ(facade->checkAlipayResult(
                      kits::AlipayBridge::returnUrl("dizuvodova", {9000, "paid", "signature"})),
                  -1);
        // Once sdkvd is recorded, that request sits at the checkAnswer gate.
        ASSERT_TRUE(runUntil([&] { return checkSent(); }));
    }
    bool checkSent() {
        for (const auto& request : server.requests()) {
            if (request.path == "/zepay/sdkvd") return true;
        }
        return false;
    }

    // What the player sees of the centre.
    std::string face() {
        // Gathers everything visible into one string, so the before and after comparison shows any
        // change in its failure message.
        const auto& panel = *page().stateView();
        const auto& overlay = *page().waitProgress();
        // The overlay's spinner is the first subview of its first subview. dynamic_pointer_cast
        // yields null if that view is not an activity indicator.
        const auto overlaySpinner = std::dynamic_pointer_cast<ui::ActivityIndicatorView>(
            overlay.subviews().front()->subviews().front());
        const auto shown = [](bool hidden) { return hidden ? "hidden" : "shown"; };
        return std::string("centre ") + shown(facade->isHidden()) + ", page " +
               shown(page().background()->isHidden()) + ", panel " + shown(panel.isHidden()) +
               " '" + panel.oneLineLabel()->text() + "' '" + panel.errorLabel()->text() +
               "', panel spinner " + (panel.loadind()->isAnimating() ? "turning" : "still") +
               ", overlay " + shown(overlay.isHidden()) + ", overlay spinner " +
               (overlaySpinner->isAnimating() ? "turning" : "still");
    }

    // Before the server, which goes first and ends the answers waiting at them.
    Gate checkAnswer;
    Gate nextOrderAnswer;
    std::atomic<int> ordersAnswered = 0;
    testing_support::LocalHttpServer server;
    std::shared_ptr<kits::HeadlessAlipayBridge> alipay =
        std::make_shared<kits::HeadlessAlipayBridge>();
    std::shared_ptr<CheckCountingClient> client = std::make_shared<CheckCountingClient>();
    std::shared_ptr<Game> game = std::make_shared<Game>();
    std::shared_ptr<ZE_PaySDK> facade;
};

TEST_P(ServerCheckAcrossOrdersTest, TheCheckTellsTheGameOfItsOwnOrderAndLeavesTheNextAlone) {
    const auto& [answer, moment] = GetParam();
    payInTheClientApp();
    // In every moment except BeforeTheNextOrder, d2 is ordered while the check is still held.
    if (moment != Moment::BeforeTheNextOrder) order("d2");
    if (moment == Moment::AfterItsMethodsShow || moment == Moment::AfterItIsClosed) {
        ASSERT_TRUE(runUntil([&] { return methodsShown(); }));
    }
    // Closing d2 with the right button leaves the centre closed when the check answers.
    if (moment == Moment::AfterItIsClosed) player.tap(*facade->top()->rightBtn());
    // Events from earlier steps are cleared, so only what the check's answer causes is compared.
    game->events.clear();
    const auto before = face();

    checkAnswer.open();
    ASSERT_TRUE(runUntil([&] { return client->checksEnded == 1; }));
    // The other_token answer gives the game no event, and the count wait above is how the test
    // knows it has arrived.
    EXPECT_EQ(game->events, answer.heard);
    // The centre looks exactly as it did before the answer, whatever the answer was.
    EXPECT_EQ(face(), before);

    // A closed order has nothing left to go on, so that moment ends here.
    if (moment == Moment::AfterItIsClosed) return;
    if (moment == Moment::BeforeTheNextOrder) order("d2");
    // Opening this gate matters only where the second sdkps answer is held; elsewhere it has no
    // effect.
    nextOrderAnswer.open();
    ASSERT_TRUE(runUntil([&] { return methodsShown(); })) << "the next order goes on";
    // The page holds d2's token t2, not the checked order's t1.
    EXPECT_EQ(ns::Value::stringForKey(page().dialogue().dataMap(), "token"), "t2");
    EXPECT_TRUE(page().stateView()->isHidden());
    EXPECT_TRUE(page().waitProgress()->isHidden());
}

// Combine runs each of the 5 answers at each of the 4 moments, giving 20 tests.
INSTANTIATE_TEST_SUITE_P(
    AnswersAndMoments, ServerCheckAcrossOrdersTest,
    ::testing::Combine(
        ::testing::Values(
            CheckAnswer{
                "paid", {.body = R"({"result":{"code":0},"token":"t1"})"}, {"checkResult 0"}},
            CheckAnswer{
                "not_paid", {.body = R"({"result":{"code":1},"token":"t1"})"}, {"checkResult 1"}},
            CheckAnswer{"unreadable", {.body = "<html>busy</html>"}, {"checkResult 2"}},
            CheckAnswer{"failed", {.dropConnection = true}, {"checkResult 2"}},
            CheckAnswer{"other_token", {.body = R"({"result":{"code":0},"token":"t9"})"}, {}}),
        ::testing::Values(Moment::BeforeTheNextOrder, Moment::WhileTheNextOrderWaits,
                          Moment::AfterItsMethodsShow, Moment::AfterItIsClosed)),
    [](const auto& info) {
        // The name joins the answer and the moment, for example paid_before_the_next_order.
        return std::string(std::get<0>(info.param).name) + "_" + nameOf(std::get<1>(info.param));
    });

}  // namespace
