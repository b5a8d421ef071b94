#pragma once

#include <optional>
#include <string>

// What the payment-method adapter reports to the payment centre page. Main thread only.
class PayDelegate {
public:
    virtual ~PayDelegate() = default;

    // The Alipay client app has been opened.
    virtual void doPayAction() = 0;
    // The Alipay client app cannot be opened; the player pays in the web cashier instead.
    virtual void openUrlInWebView() = 0;
    // The card network's screen has ended with this result text, unchanged; nothing when the
    // player left it early.
    virtual void unionpayResult(const std::optional<std::string>& result) = 0;
};
