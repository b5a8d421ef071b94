#include "libs/ZEuser/ZeUserSDK.h"

#include "platform/foundation/Log.h"

std::shared_ptr<ZeUserSDK> ZeUserSDK::instance() {
    static const auto facade = std::make_shared<ZeUserSDK>();
    return facade;
}

void ZeUserSDK::showLoginView() { ns::log("account: the sign-in view has no screens yet"); }
