/*
 * Fetches the values that security requests are built from. Each call reads afresh from the stored
 * account info, the main bundle or the device helpers, and nothing is cached here.
 */
#include "libs/ZEuser/security/SecurityRequest.h"

#include "libs/ZEuser/DESUserUtils.h"
#include "libs/ZEuser/UserInfo.h"
#include "platform/foundation/Bundle.h"

std::optional<std::string> SecurityRequest::idfa() {
    return UserInfo::getDeviceIDFA();
}

std::optional<std::string> SecurityRequest::mac() {
    return UserInfo::macaddress();
}

std::optional<std::string> SecurityRequest::ver() {
    return UserInfo::systemVersionInitial();
}

std::optional<std::string> SecurityRequest::currentAppId() {
    return ns::Bundle::main().bundleIdentifier();
}

std::optional<std::string> SecurityRequest::userName() {
    return UserInfo::getUserInfoText("user_name");
}

std::optional<std::string> SecurityRequest::token() {
    return UserInfo::getUserInfoText("uesr_token");
}

std::string SecurityRequest::escapedPassword(const std::string& typed) {
    return DESUserUtils::encodeToPercentEscapeStringUser(typed);
}

std::optional<nlohmann::json> SecurityRequest::accountValue(const std::string& key) {
    // A missing map and a missing key both give nullopt, so a caller can tell a value that was
    // never stored from a stored null.
    const auto map = UserInfo::getUserInfoMap();
    if (!map || !map->contains(key)) return std::nullopt;
    return map->at(key);
}
