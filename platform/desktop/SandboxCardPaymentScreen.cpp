/*
 * Shows a sandbox card payment view with the order's amount. The pay, refuse and back buttons each
 * pop the screen and report the matching result; back reports no result.
 */
#include "platform/desktop/SandboxCardPaymentScreen.h"

#include "platform/desktop/SandboxCardPaymentView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

#include <utility>

namespace desktop {

namespace {

// The amount the sandbox pay server writes into its order XML.
std::string amountOf(const std::string& orderXml) {
    // Takes the text between the first <fee> and the first </fee>, and a missing or misordered tag
    // gives "?". For "<fee>12.50</fee>", start is 0 and end is 10, so substr(5, 5) gives "12.50".
    const auto start = orderXml.find("<fee>");
    const auto end = orderXml.find("</fee>");
    if (start == std::string::npos || end == std::string::npos || end < start) return "?";
    return orderXml.substr(start + 5, end - start - 5);
}

}  // namespace

SandboxCardPaymentScreen::SandboxCardPaymentScreen(std::string orderXml, Report report)
    : orderXml_(std::move(orderXml)), report_(std::move(report)) {}

void SandboxCardPaymentScreen::loadView() {
    auto view = std::make_shared<SandboxCardPaymentView>(amountOf(orderXml_));
    view->setFrame(ui::Screen::main().applicationFrame());
    // The buttons capture this raw pointer; end keeps the controller alive while it pops itself.
    view->payButton()->addTarget(this, [this](ui::Control&) { end(kPaidResult); }, ui::ControlEvent::TouchUpInside);
    view->refuseButton()->addTarget(this, [this](ui::Control&) { end(kRefusedResult); },
                                    ui::ControlEvent::TouchUpInside);
    view->backButton()->addTarget(this, [this](ui::Control&) { end(std::nullopt); }, ui::ControlEvent::TouchUpInside);
    setView(view);
}

void SandboxCardPaymentScreen::end(const std::optional<std::string>& result) {
    const auto keep = shared_from_this();  // popping drops the stack's reference
    if (auto navigation = navigationController()) navigation->popViewController(ui::Animated::Yes);
    // The report is moved out before the call, so a second way out finds it empty and reports
    // nothing.
    if (auto report = std::exchange(report_, {})) report(result);
}

}  // namespace desktop
