/*
 * Delivery always succeeds and keeps the image bytes with their scene.
 */
#include "platform/kits/HeadlessWeChatKit.h"

namespace kits {

bool HeadlessWeChatKit::deliver(std::string pngBytes, WeChatScene scene) {
    sent_.push_back({std::move(pngBytes), scene});
    return true;
}

}  // namespace kits
