#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/kits/CardPaymentListener.h"

namespace ui {
class ViewController;
}

namespace kits {

// The card network's payment plug-in: given the pay server's order XML, it supplies a screen to
// push on a navigation controller and reports once how that screen ended. A backend makes the
// screen; the report-once rule is shared. One payment at a time: starting another forgets the
// listener of the one before. Main thread only.
class CardPaymentPlugin {
public:
    static constexpr int kProductionMode = 0;

    virtual ~CardPaymentPlugin();

    // The plug-in of the process; a headless one until `main` or a test installs another.
    static std::shared_ptr<CardPaymentPlugin> current();
    static void install(std::shared_ptr<CardPaymentPlugin> plugin);

    // The screen to push; the listener is not owned and a listener that is gone hears nothing.
    // Nothing (logged) when the backend has no screen to give.
    std::shared_ptr<ui::ViewController> startPay(int mode, const std::string& orderXml,
                                                 std::weak_ptr<CardPaymentListener> listener);

protected:
    virtual std::shared_ptr<ui::ViewController> makeScreen(int mode,
                                                           const std::string& orderXml) = 0;
    // The backend's report when the screen has ended; a second report of the same payment, or
    // one with no payment started, is dropped and logged.
    void finish(const std::optional<std::string>& result);

private:
    std::weak_ptr<CardPaymentListener> listener_;
    bool awaitingResult_ = false;
};

}  // namespace kits
