#pragma once

#include <memory>

#include "platform/kits/AlipayBridge.h"
#include "platform/kits/WeChatKit.h"

namespace kits {

// The kits of the process. `main` installs the desktop ones at start and a test fixture
// installs headless ones; until something is installed, headless kits answer. Main thread only.
struct Services {
    std::shared_ptr<WeChatKit> weChat;
    std::shared_ptr<AlipayBridge> alipay;

    static const Services& current();

    // Replaces the installed kits; a member left empty gets a headless kit.
    static void install(Services services);
};

}  // namespace kits
