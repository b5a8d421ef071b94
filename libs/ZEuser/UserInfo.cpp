/*
 * Holds the current-account map behind a process-wide shared pointer, and fetches device
 * identifiers from platform and common helpers. The pointer is created on the first replacement
 * and kept from then on. Readers who took it from getUserInfoMap therefore see every later
 * replacement.
 */
#include "libs/ZEuser/UserInfo.h"

#include "libs/common/DeviceFiles.h"
#include "libs/common/RequestIdfa.h"
#include "platform/foundation/HardwareAddress.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Device.h"

namespace fs = std::filesystem;

namespace {

std::shared_ptr<nlohmann::json>& liveMap() {
    // Stays empty until setUserInfoMap first runs.
    static std::shared_ptr<nlohmann::json> map;
    return map;
}

void logMacFailure(ns::HardwareAddress::Failure failure) {
    ns::log(failure == ns::HardwareAddress::Failure::InterfaceListUnreadable
                ? "MAC address: the interface list could not be read"
                : "MAC address: no interface with a hardware address");
}

}  // namespace

std::shared_ptr<const nlohmann::json> UserInfo::getUserInfoMap() { return liveMap(); }

void UserInfo::setUserInfoMap(const nlohmann::json& dictionary) {
    // Only an object, or null meaning empty, is accepted; an array or the number 5 is refused and
    // leaves the map unchanged.
    if (!dictionary.is_null() && !dictionary.is_object()) {
        ns::log("current-account map: refused a replacement that is not a dictionary");
        return;
    }
    // Copied before the map is touched, so the map itself (or a value holding it) can be given.
    nlohmann::json replacement = dictionary.is_object() ? dictionary : nlohmann::json::object();
    auto& map = liveMap();
    // Created only here and only once; later calls overwrite the content through the same pointer.
    if (!map) map = std::make_shared<nlohmann::json>();
    *map = std::move(replacement);
}

std::optional<std::string> UserInfo::getUserInfoText(const std::string& key) {
    const auto& map = liveMap();
    // Once set, the map is always an object, so contains works for every key.
    if (!map || !map->contains(key)) return std::nullopt;
    return ns::Value::description(map->at(key));
}

std::string UserInfo::getDeviceFileUdid() {
    // The device files come first; the system value is used only when they have no id.
    if (auto id = common::DeviceFiles::deviceIdentifier()) return *id;
    return getSystemUdid();
}

std::string UserInfo::getSystemUdid() { return " "; }

std::string UserInfo::macaddress() {
    const auto address = ns::HardwareAddress::standingForEn0();
    // A failure is logged, but the text is still returned.
    if (auto failure = address.failure()) logMacFailure(*failure);
    return address.text();
}

std::string UserInfo::getDeviceIDFA() {
    // The choice by system version is made by RequestIdfa; only the full version text is passed to
    // it.
    return common::RequestIdfa::forSystemVersion(ui::Device::current().systemVersion());
}

std::string UserInfo::systemVersionInitial() {
    // substr gives the first character, for example "7" for "7.1", and gives an empty text for an
    // empty version instead of throwing.
    return ui::Device::current().systemVersion().substr(0, 1);
}

bool UserInfo::isExistFile(const fs::path& path) {
    std::error_code error;
    // With the error_code overload, a path that cannot be checked reads as absent instead of
    // throwing.
    return fs::exists(path, error);
}
