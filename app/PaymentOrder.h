#pragma once

#include <optional>

#include "app/PageCommand.h"
#include "libs/ZEpay/ZE_PaySDK.h"
#include "settings/AppSettings.h"

// The signed order of a purchase the page asks for with "iap.action" (argument 1 the coin
// amount, 2 the fee, 3 the deal-number prefix, 4 the user id).
class PaymentOrder {
public:
    // Nothing when the command lacks one of its four arguments. The deal number takes the
    // date from `secondsSince1970` (read in UTC) and a new UUID; device class 1 is a tablet,
    // any other takes the phone's values.
    static std::optional<ZE_PaySDK::Dictionary> fromCommand(const PageCommand& command,
                                                            const AppSettings& settings,
                                                            int deviceClass,
                                                            double secondsSince1970);

    // The lower-case MD5 of the sorted parameter string followed by the signing key.
    static std::string sign(const ZE_PaySDK::Dictionary& order, const std::string& signKey);

private:
    static std::string dealNumber(const std::string& prefix, double secondsSince1970);
};
