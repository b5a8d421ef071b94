/*
 * Keeps one card payment plug-in per process and runs each payment through it. startPay asks the
 * backend for a screen and, only when one comes, remembers the listener and marks a result as
 * awaited. The backend later calls finish, which passes the first result on and drops any later
 * one until another payment starts.
 */
#include "platform/kits/CardPaymentPlugin.h"

#include "platform/foundation/Log.h"
#include "platform/kits/HeadlessCardPaymentPlugin.h"

namespace kits {

namespace {
// A function-local static, so the slot exists from its first use.
std::shared_ptr<CardPaymentPlugin>& installed() {
    static std::shared_ptr<CardPaymentPlugin> plugin;
    return plugin;
}
}  // namespace

CardPaymentPlugin::~CardPaymentPlugin() = default;

std::shared_ptr<CardPaymentPlugin> CardPaymentPlugin::current() {
    auto& plugin = installed();
    // With nothing installed, the first call makes a headless plug-in, and later calls return that
    // same one.
    if (!plugin) plugin = std::make_shared<HeadlessCardPaymentPlugin>();
    return plugin;
}

void CardPaymentPlugin::install(std::shared_ptr<CardPaymentPlugin> plugin) {
    installed() = std::move(plugin);
}

std::shared_ptr<ui::ViewController> CardPaymentPlugin::startPay(
    int mode, const std::string& orderXml, std::weak_ptr<CardPaymentListener> listener) {
    auto screen = makeScreen(mode, orderXml);
    if (!screen) {
        ns::log("card payment: no screen for the order");
        return nullptr;
    }
    // The listener and the flag change only once a screen exists, so a start that fails leaves the
    // earlier payment waiting as it was.
    listener_ = std::move(listener);
    awaitingResult_ = true;
    return screen;
}

void CardPaymentPlugin::finish(const std::optional<std::string>& result) {
    if (!awaitingResult_) {
        ns::log("card payment: a result with no payment waiting for one was dropped");
        return;
    }
    // The flag is cleared before the listener runs, so a report made from inside its callback is
    // already dropped. A listener that is gone still uses up the one result.
    awaitingResult_ = false;
    if (auto listener = listener_.lock()) listener->cardPaymentDidFinish(result);
}

}  // namespace kits
