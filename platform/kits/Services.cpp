/*
 * Holds the process's kits in a function-local static that starts with headless ones. install
 * replaces the whole set and fills any empty member with a new headless kit.
 */
#include "platform/kits/Services.h"

#include "platform/kits/HeadlessAlipayBridge.h"
#include "platform/kits/HeadlessWeChatKit.h"

namespace kits {

namespace {

Services withHeadlessGaps(Services services) {
    if (!services.weChat) services.weChat = std::make_shared<HeadlessWeChatKit>();
    if (!services.alipay) services.alipay = std::make_shared<HeadlessAlipayBridge>();
    return services;
}

Services& installed() {
    static Services services = withHeadlessGaps({});
    return services;
}

}  // namespace

const Services& Services::current() { return installed(); }

// A member left empty goes back to headless even if a real kit was installed before.
void Services::install(Services services) { installed() = withHeadlessGaps(std::move(services)); }

}  // namespace kits
