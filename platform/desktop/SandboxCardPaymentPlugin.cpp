/*
 * Makes the sandbox payment screen for an order. Its result is passed to finish only while the
 * plugin is still alive, checked through a weak reference.
 */
#include "platform/desktop/SandboxCardPaymentPlugin.h"

#include "platform/desktop/SandboxCardPaymentScreen.h"

namespace desktop {

std::shared_ptr<ui::ViewController> SandboxCardPaymentPlugin::makeScreen(int, const std::string& orderXml) {
    return std::make_shared<SandboxCardPaymentScreen>(
        orderXml, [plugin = weak_from_this()](const std::optional<std::string>& result) {
            if (auto alive = plugin.lock()) alive->finish(result);
        });
}

}  // namespace desktop
