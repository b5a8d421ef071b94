#pragma once

#include "platform/kits/CardPaymentPlugin.h"

namespace desktop {

// The card network's plug-in on the desktop: its screen is the sandbox's (see
// SandboxCardPaymentScreen), painted in the window like every native screen.
class SandboxCardPaymentPlugin : public kits::CardPaymentPlugin,
                                 public std::enable_shared_from_this<SandboxCardPaymentPlugin> {
protected:
    std::shared_ptr<ui::ViewController> makeScreen(int mode, const std::string& orderXml) override;
};

}  // namespace desktop
