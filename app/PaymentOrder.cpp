/*
 * Builds the signed order dictionary for a purchase. The four command arguments and the settings
 * of the device class fill the fields. The deal number joins the prefix, a UTC minute stamp and a
 * UUID without dashes. The signature is computed last, over all the other fields.
 */
#include "app/PaymentOrder.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "app/InstallationGuid.h"
#include "platform/foundation/Text.h"

std::optional<ZE_PaySDK::Dictionary> PaymentOrder::fromCommand(const PageCommand& command,
                                                               const AppSettings& settings,
                                                               int deviceClass,
                                                               double secondsSince1970) {
    const auto coins = command.argument(1);
    const auto fee = command.argument(2);
    const auto prefix = command.argument(3);
    const auto uid = command.argument(4);
    if (!coins || !fee || !prefix || !uid) return std::nullopt;

    const auto& device = settings.forDeviceClass(deviceClass);
    ZE_PaySDK::Dictionary order{
        {"game", device.gameId},
        {"gamesvr", ""},
        {"uid", *uid},
        {"subject", *coins + "金币"},
        {"fee", *fee},
        {"dealseq", dealNumber(*prefix, secondsSince1970)},
        {"paytype", "alipaywap"},
        {"v", "1.3"},
        {"d", deviceClass == 1 ? "iPad" : "iPhone"},
    };
    // The signature is added after every other field is set, so it covers them all and is never
    // part of its own input.
    order["sign"] = sign(order, device.orderSignKey);
    return order;
}

std::string PaymentOrder::sign(const ZE_PaySDK::Dictionary& order, const std::string& signKey) {
    return ns::Text::lowercased(ZE_PaySDK::getMD5(ZE_PaySDK::getMD5Str(order) + signKey));
}

std::string PaymentOrder::dealNumber(const std::string& prefix, double secondsSince1970) {
    // The fraction is floored away. The stamp is year, month, day, hour and minute, the last four
    // zero-padded to two digits, so it has twelve digits for a four-digit year.
    const auto seconds = static_cast<std::time_t>(std::floor(secondsSince1970));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char date[32];
    std::snprintf(date, sizeof date, "%i%02i%02i%02i%02i", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min);
    std::string guid = InstallationGuid::newGuidString();
    std::erase(guid, '-');
    return prefix + date + guid;
}
