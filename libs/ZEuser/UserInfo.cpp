#include "libs/ZEuser/UserInfo.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Uuid.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Device.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSharedDeviceIdFile = "/var/mobile/Media/iTunes_Control/iTunes/zeinfo.dat";
// Names the interface whose hardware address answers; empty takes the first one that is not
// the loopback.
constexpr const char* kMacInterface = ZE_MAC_INTERFACE;

constexpr const char* kAdvertisingIdentifierFile = "advertising-identifier";

std::shared_ptr<nlohmann::json>& liveMap() {
    static std::shared_ptr<nlohmann::json> map;
    return map;
}

// The store client's files sit outside the application on a device; here its device paths are
// read in a folder of their own inside the sandbox home, and never outside it.
std::optional<fs::path> sandboxDevicePath(const std::string& devicePath) {
    fs::path path(devicePath);
    if (!path.is_absolute()) return std::nullopt;
    for (const auto& part : path) {
        if (part == "..") return std::nullopt;
    }
    return ns::Sandbox::shared().home() / "device" / path.relative_path();
}

std::optional<std::string> readWholeFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

bool writePrivateFile(const fs::path& path, const std::string& content) {
    int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    bool written = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    return ::close(fd) == 0 && written;
}

std::string nonEmptyText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

// The shared file holds the path of a property list whose "devid" is the id.
std::string sharedFileDeviceId() {
    auto pointerFile = sandboxDevicePath(kSharedDeviceIdFile);
    auto named = pointerFile ? readWholeFile(*pointerFile) : std::nullopt;
    auto listPath = named ? sandboxDevicePath(*named) : std::nullopt;
    if (!listPath || !UserInfo::isExistFile(*listPath)) return {};
    auto list = ns::PropertyList::read(*listPath).value_or(nullptr);
    return nonEmptyText(ns::Value::member(list, "devid"));
}

std::string libraryDeviceId() {
    auto path = ns::Sandbox::shared().library() / "devid.plist";
    if (!UserInfo::isExistFile(path)) return {};
    auto list = ns::PropertyList::read(path).value_or(nullptr);
    return nonEmptyText(ns::Value::member(ns::Value::member(list, "DEVID"), "DEVID"));
}

std::optional<std::array<unsigned char, 6>> hardwareAddress(std::string_view wanted) {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        ns::log(std::string("MAC address: getifaddrs failed: ") + std::strerror(errno));
        return std::nullopt;
    }
    std::optional<std::array<unsigned char, 6>> found;
    for (ifaddrs* entry = interfaces; entry && !found; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) continue;
        bool chosen = wanted.empty() ? !(entry->ifa_flags & IFF_LOOPBACK) : wanted == entry->ifa_name;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        if (!chosen || link->sll_halen != 6) continue;
        found.emplace();
        std::memcpy(found->data(), link->sll_addr, 6);
    }
    freeifaddrs(interfaces);
    if (!found) ns::log("MAC address: no interface with a hardware address");
    return found;
}

// The platform's advertising identifier stands for the device: made once per installation and
// kept in the sandbox. Should it not be kept, this run still answers one identifier.
std::string advertisingIdentifier() {
    static std::optional<std::string> unsaved;
    if (unsaved) return *unsaved;
    auto path = ns::Sandbox::shared().library() / kAdvertisingIdentifierFile;
    if (auto kept = readWholeFile(path); kept && kept->size() == 36) return *kept;
    auto made = ns::Uuid::newString();
    std::transform(made.begin(), made.end(), made.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (!writePrivateFile(path, made)) {
        ns::log("advertising identifier: cannot keep it in " + path.string());
        unsaved = made;
    }
    return made;
}

}  // namespace

std::shared_ptr<const nlohmann::json> UserInfo::getUserInfoMap() { return liveMap(); }

void UserInfo::setUserInfoMap(const nlohmann::json& dictionary) {
    if (!dictionary.is_null() && !dictionary.is_object()) {
        ns::log("current-account map: refused a replacement that is not a dictionary");
        return;
    }
    // Copied before the map is touched, so the map itself (or a value holding it) can be given.
    nlohmann::json replacement = dictionary.is_object() ? dictionary : nlohmann::json::object();
    auto& map = liveMap();
    if (!map) map = std::make_shared<nlohmann::json>();
    *map = std::move(replacement);
}

std::optional<std::string> UserInfo::getUserInfoText(const std::string& key) {
    const auto& map = liveMap();
    if (!map || !map->contains(key)) return std::nullopt;
    return ns::Value::description(map->at(key));
}

std::string UserInfo::getDeviceFileUdid() {
    if (auto shared = sharedFileDeviceId(); !shared.empty()) return shared;
    if (auto library = libraryDeviceId(); !library.empty()) return library;
    return getSystemUdid();
}

std::string UserInfo::getSystemUdid() { return " "; }

std::string UserInfo::macaddress() {
    auto bytes = hardwareAddress(kMacInterface);
    return bytes ? formatMacAddress(*bytes) : std::string();
}

std::string UserInfo::formatMacAddress(const std::array<unsigned char, 6>& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (unsigned char byte : bytes) {
        if (!text.empty()) text += '-';
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

std::string UserInfo::getDeviceIDFA() {
    auto initial = systemVersionInitial();
    return initial == "6" || initial == "7" ? advertisingIdentifier() : std::string();
}

std::string UserInfo::systemVersionInitial() {
    return ui::Device::current().systemVersion().substr(0, 1);
}

bool UserInfo::isExistFile(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}
