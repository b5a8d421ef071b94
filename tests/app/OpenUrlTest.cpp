/*
 * Checks the path one opened URL takes after launch: a handleOpenURL script run in the page, a
 * notification to the container, then the payment notification, and last the application's yes or
 * no answer. The observers are added after launch, so each event is recorded after the
 * application's own handling, and the payment observer also records how many alerts were up at
 * that moment. Each row lists the expected events and alerts, and the facade is expected hidden
 * exactly when an alert was shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/ZEpay/ZE_PaySDK.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "tests/app/ShellTest.h"

namespace {

using Events = std::vector<std::string>;

struct OpenedUrlCase {
    const char* name;
    const char* url;
    Events events;  // what happened, in order, the application's answer last
    // Alerts expected on screen once the URL has been handled.
    std::vector<ShownAlert> alerts;
};

// The alert expected for the row whose return URL reports ResultStatus 9000.
const ShownAlert kFailedPayment{"充值失败", std::nullopt, {"知道了"}};

class OpenedUrl : public ShellTest, public ::testing::WithParamInterface<OpenedUrlCase> {
protected:
    // Records every hand-off as it happens; the observers register after the application's
    // own, so each sees what the application did before it.
    void watch() {
        page().setScriptObserver([this](const std::string& script) { events.push_back("page " + script); });
        auto& center = ns::NotificationCenter::defaultCenter();
        // Both notifications carry the URL as a std::string; any_cast throws std::bad_any_cast on
        // any other type, which fails the test.
        containerObserver = center.addObserver(
            web::ContainerViewController::kHandleOpenUrlNotification, nullptr,
            [this](const ns::Notification& n) {
                events.push_back("container " + std::any_cast<std::string>(n.object));
            });
        paymentObserver = center.addObserver(
            "ZE_NOTIFICATION", nullptr, [this](const ns::Notification& n) {
                events.push_back("ZE_NOTIFICATION " + std::any_cast<std::string>(n.object) +
                                 " alerts " + std::to_string(shownAlerts().size()));
            });
    }

    Events events;
    ns::ObserverToken containerObserver;
    ns::ObserverToken paymentObserver;
};

TEST_P(OpenedUrl, GoesToThePageTheContainerThePaymentCheckAndThenWeChat) {
    const auto& row = GetParam();
    launch();
    watch();
    auto facade = ZE_PaySDK::instance();
    // The facade starts visible so the test can see whether handling the URL hid it.
    facade->setHidden(false);

    const bool answer = ui::Application::shared().handleOpenURL(row.url);
    events.push_back(answer ? "answer yes" : "answer no");

    EXPECT_EQ(events, row.events);
    EXPECT_EQ(shownAlerts(), row.alerts);
    EXPECT_EQ(facade->isHidden(), !row.alerts.empty());
}

// Only URLs of the application's own scheme answer no. A safepay host under another scheme shows
// no alert and answers yes like any other URL of that scheme. In the quoting row the double quote
// reaches the page escaped with a backslash, so the URL stays one string argument. An empty URL
// produces no event at all.
INSTANTIATE_TEST_SUITE_P(
    Urls, OpenedUrl,
    ::testing::Values(
        OpenedUrlCase{"AlipayReturn",
                      "dizuvodova://safepay/?ResultStatus=9000",
                      {R"(page handleOpenURL("dizuvodova://safepay/?ResultStatus=9000");)",
                       "container dizuvodova://safepay/?ResultStatus=9000",
                       "ZE_NOTIFICATION dizuvodova://safepay/?ResultStatus=9000 alerts 1",
                       "answer no"},
                      {kFailedPayment}},
        OpenedUrlCase{"WeChatReturn",
                      "wxphonetest://sendresp/?errcode=0",
                      {R"(page handleOpenURL("wxphonetest://sendresp/?errcode=0");)",
                       "container wxphonetest://sendresp/?errcode=0",
                       "ZE_NOTIFICATION wxphonetest://sendresp/?errcode=0 alerts 0", "answer yes"},
                      {}},
        OpenedUrlCase{"SafepayHostOfAnotherScheme",
                      "wxphonetest://safepay/?x=1",
                      {R"(page handleOpenURL("wxphonetest://safepay/?x=1");)",
                       "container wxphonetest://safepay/?x=1",
                       "ZE_NOTIFICATION wxphonetest://safepay/?x=1 alerts 0", "answer yes"},
                      {}},
        OpenedUrlCase{"OtherUrlOfOurScheme",
                      "dizuvodova://other/?x=1",
                      {R"(page handleOpenURL("dizuvodova://other/?x=1");)",
                       "container dizuvodova://other/?x=1",
                       "ZE_NOTIFICATION dizuvodova://other/?x=1 alerts 0", "answer no"},
                      {}},
        OpenedUrlCase{"QuotesCannotEndTheLiteral",
                      "dizuvodova://other/?a=\");alert(1);//",
                      {R"(page handleOpenURL("dizuvodova://other/?a=\");alert(1);//");)",
                       "container dizuvodova://other/?a=\");alert(1);//",
                       "ZE_NOTIFICATION dizuvodova://other/?a=\");alert(1);// alerts 0", "answer no"},
                      {}},
        OpenedUrlCase{"NoUrl", "", {"answer no"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
