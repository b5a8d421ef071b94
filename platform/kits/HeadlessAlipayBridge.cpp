/*
 * Refuses every URL while the client app counts as missing; otherwise it records the URL.
 */
#include "platform/kits/HeadlessAlipayBridge.h"

namespace kits {

bool HeadlessAlipayBridge::openUrl(const std::string& url) {
    if (!installed_) return false;
    opened_.push_back(url);
    return true;
}

}  // namespace kits
