/*
 * Tests the PayType adapter. Alipay orders go either to the client app or to the web cashier.
 * Alipay return URLs are checked locally against the configured public key and read for their
 * result text. Card payments run through the plugin's screen, pushed on the caller's navigation
 * controller. Results reach a recording PayDelegate. The fixture installs a headless Alipay bridge
 * and card plugin into the process-wide services and removes them afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/ZEpay/PayType.h"
#include "platform/foundation/Log.h"
#include "platform/kits/AlipayBridge.h"
#include "platform/kits/HeadlessAlipayBridge.h"
#include "platform/kits/HeadlessCardPaymentPlugin.h"
#include "platform/kits/Services.h"
#include "platform/ui/NavigationController.h"
#include "settings/AppSettings.h"
#include "tests/support/OpensslCommand.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using testing_support::OpensslCommand;

// The payment centre page's side of the adapter.
class RecordingPage : public PayDelegate {
public:
    // Records each call's name, in order, so tests can compare the whole sequence.
    void doPayAction() override { calls.push_back("doPayAction"); }
    void openUrlInWebView() override { calls.push_back("openUrlInWebView"); }
    void unionpayResult(const std::optional<std::string>& result) override {
        calls.push_back("unionpayResult");
        results.push_back(result);
    }

    std::vector<std::string> calls;
    std::vector<std::optional<std::string>> results;
};

// The public key as the setting holds it: the Base64 body with a blank after characters 76
// and 152.
std::string keySetting(const std::string& pem) {
    std::string base64;
    for (std::size_t start = 0; start < pem.size();) {
        const auto end = pem.find('\n', start);
        const auto line = pem.substr(start, end - start);
        // Drops the PEM armour lines and joins the Base64 lines into one string.
        if (line.find("-----") == std::string::npos) base64 += line;
        // A last line with no newline gives npos, which takes the rest and ends the loop.
        start = end == std::string::npos ? pem.size() : end + 1;
    }
    // Needs at least 152 Base64 characters, since std::string::substr throws when the start is
    // past the end.
    return base64.substr(0, 76) + " " + base64.substr(76, 76) + " " + base64.substr(152);
}

class PayTypeTest : public ::testing::Test {
protected:
    PayTypeTest() {
        kits::Services::install({.weChat = nullptr, .alipay = bridge});
        kits::CardPaymentPlugin::install(plugin);
        adapter->setPayDelegate(page);
    }
    ~PayTypeTest() override {
        // Empty services and a null plugin keep these headless doubles away from later tests.
        kits::Services::install({});
        kits::CardPaymentPlugin::install(nullptr);
    }

    std::shared_ptr<kits::HeadlessAlipayBridge> bridge =
        std::make_shared<kits::HeadlessAlipayBridge>();
    std::shared_ptr<kits::HeadlessCardPaymentPlugin> plugin =
        std::make_shared<kits::HeadlessCardPaymentPlugin>();
    std::shared_ptr<RecordingPage> page = std::make_shared<RecordingPage>();
    // Default settings, so this adapter has an empty Alipay public key.
    std::shared_ptr<PayType> adapter = PayType::create(AppSettings{});
};

TEST_F(PayTypeTest, ClientAppOpenedOrNotChoosesThePayDoingPanelOrTheWebCashier) {
    const struct {
        bool installed;
        std::vector<std::string> calls;
    } cases[] = {
        {true, {"doPayAction"}},
        {false, {"openUrlInWebView"}},
    };
    for (const auto& c : cases) {
        bridge->setClientAppInstalled(c.installed);
        page->calls.clear();
        adapter->doAlixPay("partner=\"2088\"&sign=\"x\"", "dizuvodova");
        EXPECT_EQ(page->calls, c.calls) << c.installed;
    }
    // Across both runs, only the installed case opens a URL in the client app.
    EXPECT_EQ(bridge->openedUrls().size(), 1u);
}

TEST_F(PayTypeTest, ChecksOfAnAlipayReturnUrl) {
    testing_support::TemporaryFolder ours;
    testing_support::TemporaryFolder foreign;
    AppSettings settings;
    settings.alipayPublicKey = keySetting(OpensslCommand::makeRsaKeyPair(ours.path()));
    // 218 is the Base64 body plus the two blanks that keySetting inserts.
    ASSERT_EQ(settings.alipayPublicKey.size(), 218u);
    OpensslCommand::makeRsaKeyPair(foreign.path());
    const auto checker = PayType::create(settings);

    const std::string result =
        R"(partner="2088"&out_trade_no="d1"&total_fee="6.00"&success="true")";
    const auto ourSign = OpensslCommand::signSha1Base64(result, ours.path());
    const auto foreignSign = OpensslCommand::signSha1Base64(result, foreign.path());
    auto returnUrl = [](int status, const std::string& text, const std::string& sign) {
        return kits::AlipayBridge::returnUrl("dizuvodova", {status, text, sign});
    };
    const struct {
        std::string name;
        std::string url;
        int local;
        std::optional<std::string> serverText;
    } cases[] = {
        {"good", returnUrl(9000, result, ourSign), 0, result},
        {"altered text", returnUrl(9000, result + " ", ourSign), 2, result + " "},
        {"foreign signature", returnUrl(9000, result, foreignSign), 2, result},
        {"no signature", returnUrl(9000, result, ""), 2, result},
        {"not paid", returnUrl(6001, result, ourSign), 1, result},
        {"not paid, bad signature", returnUrl(4000, result, foreignSign), 1, result},
        {"own scheme, other host", "dizuvodova://other/?x=1", 1, std::nullopt},
        {"other application", "wxd1z0v0d0va0phone://oauth?code=1", 1, std::nullopt},
        {"not a URL", "", 1, std::nullopt},
    };
    ns::LogCapture log;
    // Local codes: 0 when paid (9000) and the signature verifies with our key; 2 when paid but the
    // text is altered or the signature is foreign or missing; 1 when unpaid, whatever the
    // signature, or when the URL is not a return to this scheme and host. The server text is
    // returned for every return URL, signed or not.
    for (const auto& c : cases) {
        EXPECT_EQ(checker->localCheckAlipayResult(c.url), c.local) << c.name;
        EXPECT_EQ(checker->serverCheckAlipayResult(c.url), c.serverText) << c.name;
    }
}

TEST_F(PayTypeTest, CardScreenIsPushedOnTheControllersNavigationAndItsResultPassesUnchanged) {
    const auto gameScreen = std::make_shared<ui::ViewController>();
    const auto navigation = std::make_shared<ui::NavigationController>(gameScreen);
    const std::optional<std::string> results[] = {
        "<upomp><cupsRespCode>0000</cupsRespCode><respDesc>成功 &amp; ok</respDesc></upomp>",
        "",
        std::nullopt,
    };
    for (const auto& result : results) {
        const auto reportsBefore = page->results.size();
        adapter->doUnionpay("<order>1</order>", gameScreen);
        ASSERT_FALSE(plugin->started().empty());
        EXPECT_EQ(plugin->started().back().mode, 0);
        EXPECT_EQ(plugin->started().back().orderXml, "<order>1</order>");
        // The card screen goes on top of the game screen's navigation controller, animated, with
        // mode 0 and the order XML passed on unchanged.
        EXPECT_EQ(navigation->topViewController(), plugin->started().back().screen);
        EXPECT_EQ(navigation->lastTransitionAnimation(), ui::Animated::Yes);
        EXPECT_EQ(page->results.size(), reportsBefore) << "nothing before the screen ends";

        plugin->report(result);
        plugin->report("a second report of the same payment");
        // Only the first report of a payment reaches the page. It passes unchanged, whether it is
        // text, empty or nothing.
        EXPECT_EQ(page->results.size(), reportsBefore + 1);
        EXPECT_EQ(page->results.back(), result);
        // Popping puts the game screen back on top for the next round.
        navigation->popViewController(ui::Animated::No);
    }
}

TEST_F(PayTypeTest, CardPaymentWithoutANavigationControllerFailsAtOnce) {
    ns::LogCapture log;
    adapter->doUnionpay("<order>1</order>", std::make_shared<ui::ViewController>());
    // With no navigation controller, or no controller at all, the plugin is never started and each
    // call reports nothing to the page at once.
    adapter->doUnionpay("<order>1</order>", nullptr);
    EXPECT_TRUE(plugin->started().empty());
    EXPECT_EQ(page->results, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt}));
}

TEST_F(PayTypeTest, ReportsWithoutAPayDelegateAreDropped) {
    adapter->setPayDelegate({});
    const auto gameScreen = std::make_shared<ui::ViewController>();
    const auto navigation = std::make_shared<ui::NavigationController>(gameScreen);
    adapter->doAlixPay("order", "dizuvodova");
    adapter->doUnionpay("<order>1</order>", gameScreen);
    plugin->report("<cupsRespCode>0000</cupsRespCode>");
    // With an empty delegate, neither the Alipay dispatch nor the card report reaches the page.
    EXPECT_TRUE(page->calls.empty());
}

}  // namespace
