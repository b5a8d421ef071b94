/*
 * Drives the two payment kits for the payment centre and forwards their outcomes to the weakly
 * held pay delegate. An Alipay return is checked either here, by its status and its signature
 * against the configured public key, or by handing its result text to the pay server.
 */
#include "libs/ZEpay/PayType.h"

#include "platform/foundation/Log.h"
#include "platform/kits/AlipayBridge.h"
#include "platform/kits/CardPaymentPlugin.h"
#include "platform/kits/Services.h"
#include "platform/ui/NavigationController.h"
#include "settings/AppSettings.h"

namespace {
constexpr int kAlipayPaidStatus = 9000;
}

std::shared_ptr<PayType> PayType::create(const AppSettings& settings) {
    // new rather than make_shared, since the constructor is private; the shared ownership is
    // needed for weak_from_this in doUnionpay.
    return std::shared_ptr<PayType>(new PayType(settings.alipayPublicKey));
}

PayType::PayType(std::string alipayPublicKey) : alipayPublicKey_(std::move(alipayPublicKey)) {}

void PayType::doAlixPay(const std::string& order, const std::string& appScheme) {
    const bool opened = kits::Services::current().alipay->openClientApp(order, appScheme);
    // The delegate is looked up after the app was asked to open; without one, the outcome is
    // dropped.
    const auto delegate = payDelegate_.lock();
    if (!delegate) return;
    if (opened) {
        delegate->doPayAction();
    } else {
        delegate->openUrlInWebView();
    }
}

void PayType::doUnionpay(const std::string& orderXml,
                         const std::shared_ptr<ui::ViewController>& viewController) {
    const auto navigation = viewController ? viewController->navigationController() : nullptr;
    if (!navigation) {
        ns::log("pay: no navigation controller to show the card payment screen on");
        // Reported synchronously with no result, the same path a player leaving the screen takes.
        cardPaymentDidFinish(std::nullopt);
        return;
    }
    auto screen = kits::CardPaymentPlugin::current()->startPay(
        kits::CardPaymentPlugin::kProductionMode, orderXml, weak_from_this());
    if (!screen) {
        cardPaymentDidFinish(std::nullopt);
        return;
    }
    navigation->pushViewController(std::move(screen), ui::Animated::Yes);
}

void PayType::cardPaymentDidFinish(const std::optional<std::string>& result) {
    if (const auto delegate = payDelegate_.lock()) delegate->unionpayResult(result);
}

int PayType::localCheckAlipayResult(std::string_view url) const {
    const auto result = kits::AlipayBridge::resultFromUrl(url);
    // An unreadable URL or any status but 9000 fails before the signature is looked at.
    if (!result || result->statusCode != kAlipayPaidStatus) return kResultFailed;
    return kits::AlipayBridge::verify(result->resultText, result->signature, alipayPublicKey_)
               ? kResultPaid
               : kResultSignatureInvalid;
}

std::optional<std::string> PayType::serverCheckAlipayResult(std::string_view url) const {
    const auto result = kits::AlipayBridge::resultFromUrl(url);
    if (!result) return std::nullopt;
    return result->resultText;
}
