/*
 * Chooses the request's idfa from the system version's first character; "17.0" begins with "1", so
 * it gets "", and an empty version gets "" too.
 */
#include "libs/common/RequestIdfa.h"

#include "platform/foundation/AdvertisingIdentifier.h"

namespace common {

std::string RequestIdfa::forSystemVersion(std::string_view systemVersion) {
    const auto initial = systemVersion.substr(0, 1);
    return initial == "6" || initial == "7" ? ns::AdvertisingIdentifier::current() : std::string();
}

}  // namespace common
