#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "libs/ZEpay/PayDelegate.h"
#include "platform/kits/CardPaymentListener.h"

struct AppSettings;

namespace ui {
class ViewController;
}

// The payment centre's adapter to the Alipay client app and the card network's plug-in, both
// reached through the kits installed in the process. It reports to its pay delegate, which it
// does not own. Main thread only.
class PayType : public kits::CardPaymentListener, public std::enable_shared_from_this<PayType> {
public:
    // Results of the local check of an Alipay return.
    static constexpr int kResultPaid = 0;
    static constexpr int kResultFailed = 1;
    static constexpr int kResultSignatureInvalid = 2;

    static std::shared_ptr<PayType> create(const AppSettings& settings);

    // Opens the Alipay client app: doPayAction when it opened, openUrlInWebView when it did not.
    void doAlixPay(const std::string& order, const std::string& appScheme);
    // Pushes the card network's screen, animated, on the controller's navigation controller;
    // its result reaches unionpayResult unchanged. Without a screen or a navigation controller
    // the payment fails at once, as if the player had left the screen.
    void doUnionpay(const std::string& orderXml,
                    const std::shared_ptr<ui::ViewController>& viewController);
    void cardPaymentDidFinish(const std::optional<std::string>& result) override;

    // 0 paid and verified, 1 not paid or not an Alipay return, 2 the signature does not verify.
    int localCheckAlipayResult(std::string_view url) const;
    // The result text of an Alipay return, for the pay server to check; nothing for other URLs.
    std::optional<std::string> serverCheckAlipayResult(std::string_view url) const;

    std::shared_ptr<PayDelegate> payDelegate() const { return payDelegate_.lock(); }
    void setPayDelegate(std::weak_ptr<PayDelegate> delegate) { payDelegate_ = std::move(delegate); }

private:
    explicit PayType(std::string alipayPublicKey);

    std::string alipayPublicKey_;
    std::weak_ptr<PayDelegate> payDelegate_;
};
