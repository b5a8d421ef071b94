#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "libs/ZEpay/ServiceRequest.h"
#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEpay/centre/OrderSummary.h"
#include "libs/ZEpay/centre/PayDialogue.h"
#include "libs/ZEpay/centre/PaymentMethodGrid.h"
#include "libs/ZEpay/centre/PrepaidCardForm.h"
#include "libs/ZEpay/widgets/CustomTextFieldEx.h"
#include "libs/ZEpay/widgets/ProgressView.h"
#include "libs/ZEpay/widgets/StateView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/kits/AlipayBridge.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "tests/ZEpay/centre/PageRolesTest.h"
#include "tests/support/BadAnswers.h"
#include "tests/support/CaseName.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using testing_support::AnswerFault;
using testing_support::BadAnswer;

constexpr const char* kGoodAnswer =
    R"({"result":{"code":0},"token":"tok1","paytype":"szx","gname":"g","fee":"6.00"})";

// Every bad answer of the table, made once: a case names its answer by its place here, so that
// no case holds a copy of the 10 MB body.
const std::vector<BadAnswer>& badAnswers() {
    static const auto answers = testing_support::badAnswersOfAnyServer(kGoodAnswer);
    return answers;
}

class PayBadAnswerTest;

// A request of the page; `check` marks the Alipay result check, which reports to the facade
// and leaves the page alone.
struct Request {
    const char* name;
    void (*send)(PayBadAnswerTest&);
    bool check = false;
};

// The payment centre page of an order under way, talking to a local pay server whose every
// answer a case replaces with a bad one; the facade's check reports are written down. A case is
// one request against one bad answer, given by its place in badAnswers().
class PayBadAnswerTest : public testing_support::PageRolesTest,
                         public ::testing::WithParamInterface<std::tuple<Request, std::size_t>> {
public:
    static std::vector<Request> requests() {
        return {
            {"sdkps",
             [](PayBadAnswerTest& test) {
                 test.page->dialogue().getPayInfo({{"game", "g1"},
                                                   {"uid", "u1"},
                                                   {"fee", "6.00"},
                                                   {"dealseq", "d1"},
                                                   {"sign", "0123456789abcdef0123456789abcdef"}});
                 test.page->showWaitProgress();
             }},
            {"sdkmd", [](PayBadAnswerTest& test) { test.page->dialogue().openUrlInWebView(); }},
            {"sdkmpd",
             [](PayBadAnswerTest& test) {
                 auto& page = *test.page;
                 page.dialogue().payTypeList() = {{{"code", "szx"}}};
                 page.methodGrid().setSelectPayMode(0);
                 page.summary().payName()->setText("6.00");
                 page.cardForm().userNameField()->textField()->setText("12345678");
                 page.cardForm().passwordField()->textField()->setText("87654321");
                 page.cardForm().submitAction();
             }},
            {"sdkvd",
             [](PayBadAnswerTest& test) {
                 test.page->dialogue().setKind(1);
                 test.page->checkAlipayResult(kits::AlipayBridge::returnUrl(
                     "dizuvodova", {9000, R"(success="true")", "c2lnbg=="}));
             },
             true},
        };
    }

protected:
    PayBadAnswerTest() {
        settings.payServerBaseAddress = server.url("");
        useDevice("iPhone");
        page = BottomView::create(settings, service);
        page->setFrame(ui::Rect(0, 0, 480, 320));
        page->layoutIfNeeded();
        page->dialogue().reports.checkResult = [this](const nlohmann::json& code) {
            checkReports.push_back(code.dump());
        };
    }

    // An order under way: its token and deal number, no panel, no overlay.
    void startOrder() {
        page->clearData();
        page->hideWaitProgress();
        page->showStateView(false);
        page->dialogue().dataMap() = {{"token", kToken}, {"dealseq", "d1"}};
        checkReports.clear();
    }

    // Sends the request against the bad answer and waits for the page to hear of it; the
    // order's data as sending left them.
    nlohmann::json exchange(const Request& request, const BadAnswer& answer) {
        server.answerOtherPaths(answer.reply);
        const auto before = server.requestCount();
        request.send(*this);
        auto sentOrder = page->dialogue().dataMap();
        EXPECT_TRUE(
            ns::RunLoop::main().runUntil([&] { return server.requestCount() == before + 1; }, 10));
        if (answer.endsByTimeout) player.advance(30);
        EXPECT_TRUE(ns::RunLoop::main().runUntil([&] { return !service->isRequest(); }, 10));
        return sentOrder;
    }

    bool panelShows(const std::string& codeLine) const {
        return !page->stateView()->isHidden() &&
               page->stateView()->errorLabel()->text() == codeLine;
    }

    testing_support::LocalHttpServer server;
    std::shared_ptr<ServiceRequest> service = ServiceRequest::create();
    std::shared_ptr<BottomView> page;
    std::vector<std::string> checkReports;
};

// An unreadable answer shows the panel's "服务器传输数据异常", a lost connection the panel's
// network failure; a check reports "2" to the facade and shows nothing. The overlay goes, the
// order's data stay as the request left them.
TEST_P(PayBadAnswerTest, EndsInThePanelsFailureOrAFailedCheck) {
    const auto& [request, answerPlace] = GetParam();
    const auto& answer = badAnswers()[answerPlace];
    startOrder();
    const auto order = exchange(request, answer);
    if (request.check) {
        EXPECT_EQ(checkReports, std::vector<std::string>{R"("2")"});
        EXPECT_TRUE(page->stateView()->isHidden());
    } else if (answer.fault == AnswerFault::Unreadable) {
        EXPECT_TRUE(panelShows("错误代码:服务器传输数据异常"));
    } else {
        EXPECT_FALSE(page->stateView()->isHidden());
        EXPECT_TRUE(checkReports.empty());
    }
    EXPECT_TRUE(page->waitProgress()->isHidden());
    EXPECT_EQ(page->dialogue().dataMap(), order);
    EXPECT_EQ(page->dialogue().dataMap().value("dealseq", ""), "d1");
}

// Every request against every bad answer, but for the empty order answer, which is no failure:
// it opens the web cashier.
std::vector<std::tuple<Request, std::size_t>> requestsAndAnswers() {
    std::vector<std::tuple<Request, std::size_t>> cases;
    for (const auto& request : PayBadAnswerTest::requests()) {
        for (std::size_t place = 0; place < badAnswers().size(); ++place) {
            const bool emptyOrder =
                std::string(request.name) == "sdkps" && badAnswers()[place].reply.body.empty();
            if (!emptyOrder) cases.emplace_back(request, place);
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryBadAnswer, PayBadAnswerTest,
                         ::testing::ValuesIn(requestsAndAnswers()), [](const auto& info) {
                             return testing_support::caseName(
                                 std::get<0>(info.param).name,
                                 badAnswers()[std::get<1>(info.param)].name);
                         });

}  // namespace
