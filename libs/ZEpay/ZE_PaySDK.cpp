#include "libs/ZEpay/ZE_PaySDK.h"

#include "libs/ZEpay/DESUtils.h"
#include "platform/crypto/Digest.h"
#include "platform/foundation/Log.h"

std::shared_ptr<ZE_PaySDK> ZE_PaySDK::instance() {
    static const auto facade = std::make_shared<ZE_PaySDK>();
    return facade;
}

std::string ZE_PaySDK::getMD5Str(const Dictionary& parameters) {
    return DESUtils::getMD5Str(parameters);
}

std::string ZE_PaySDK::getMD5(std::string_view text) {
    return crypto::md5Hex(text.substr(0, text.find('\0')));
}

ZE_PaySDK::ZE_PaySDK() { setHidden(true); }

void ZE_PaySDK::setViewController(std::weak_ptr<ui::ViewController> controller,
                                  std::string appScheme) {
    viewController_ = std::move(controller);
    appScheme_ = std::move(appScheme);
}

void ZE_PaySDK::setValue(const Dictionary&) {
    setHidden(false);
    ns::log("pay: the payment centre has no page yet");
}

int ZE_PaySDK::checkAlipayResult(const std::string&) {
    ns::log("pay: Alipay results are not checked yet; counted as a failure");
    return kZEPayFailure;
}
