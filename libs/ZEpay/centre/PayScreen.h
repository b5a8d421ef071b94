#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ui {
class ViewController;
}

// What the pay-server dialogue asks of the page that shows it: the status panel in one of its
// states, a cashier page in the panel's web view, the busy overlay, the order's methods, and
// the controller that shows the card network's screen. The dialogue touches no view itself.
// Main thread only.
class PayScreen {
public:
    enum class Status { Waiting, Failed, CardFailed, Paid, CardSubmitted, NetworkError, PayDoing };
    // The whole order's cashier stands in a window with a close button, at once; Alipay's
    // fills the panel, which shows once the page has loaded.
    enum class Cashier { Alipay, WholeOrder };

    virtual ~PayScreen() = default;

    // The status panel in that state, shown instead of the page; `detail` is a failure's code
    // or message.
    virtual void showStatus(Status status, const nlohmann::json& detail = nullptr) = 0;
    // A waiting panel's spinner stops; nothing else changes.
    virtual void stopWaiting() = 0;
    virtual void showCashier(const std::string& address, Cashier cashier) = 0;
    // The status panel, or the page.
    virtual void showStateView(bool show) = 0;
    virtual void showWaitProgress() = 0;
    virtual void hideWaitProgress() = 0;
    // The order answer's game, goods and amount, and its methods.
    virtual void showMethods(const nlohmann::json& answer,
                             const std::vector<nlohmann::json>& methods) = 0;
    virtual std::shared_ptr<ui::ViewController> cardScreenHost() const = 0;
};
