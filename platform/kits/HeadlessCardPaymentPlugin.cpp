/*
 * Each screen is a plain view controller, recorded with its mode and order so a test can reach the
 * latest one.
 */
#include "platform/kits/HeadlessCardPaymentPlugin.h"

#include "platform/ui/ViewController.h"

namespace kits {

std::shared_ptr<ui::ViewController> HeadlessCardPaymentPlugin::makeScreen(
    int mode, const std::string& orderXml) {
    auto screen = std::make_shared<ui::ViewController>();
    started_.push_back({mode, orderXml, screen});
    return screen;
}

}  // namespace kits
