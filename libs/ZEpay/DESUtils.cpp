#include "libs/ZEpay/DESUtils.h"

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Digest.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/File.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ParameterString.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/StringValue.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Device.h"

namespace {

constexpr std::size_t kDesKeyBytes = 8;
constexpr const char* kSharedDeviceFile = "/var/mobile/Media/iTunes_Control/iTunes/zeinfo.dat";

std::string valueOrEmpty(const DESUtils::Dictionary& dictionary, const std::string& key) {
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? std::string() : found->second;
}

// The device's shared files lie outside the application; here their absolute paths are read
// inside a folder of the sandbox home, never elsewhere.
std::optional<std::filesystem::path> sandboxDevicePath(std::string_view devicePath) {
    const std::filesystem::path path(devicePath);
    if (!path.is_absolute()) return std::nullopt;
    for (const auto& part : path) {
        if (part == "..") return std::nullopt;
    }
    return ns::Sandbox::shared().home() / "device" / path.relative_path();
}

std::optional<std::string> nonEmptyText(const nlohmann::json& value) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) return std::nullopt;
    return value.get<std::string>();
}

// The shared file names a property list whose "devid" entry identifies the device.
std::optional<std::string> deviceIdNamedBySharedFile() {
    const auto pointerFile = sandboxDevicePath(kSharedDeviceFile);
    const auto namedPath = pointerFile ? ns::File::read(*pointerFile) : std::nullopt;
    if (!namedPath || !ns::Text::isWellFormedUtf8(*namedPath)) return std::nullopt;
    const auto listPath = sandboxDevicePath(*namedPath);
    const auto plist = listPath ? ns::PropertyList::read(*listPath) : std::nullopt;
    return plist ? nonEmptyText(ns::Value::member(*plist, "devid")) : std::nullopt;
}

std::optional<std::string> deviceIdOfLibraryPlist() {
    const auto plist = ns::PropertyList::read(ns::Sandbox::shared().library() / "devid.plist");
    return plist ? nonEmptyText(ns::Value::member(ns::Value::member(*plist, "DEVID"), "DEVID"))
                 : std::nullopt;
}

}  // namespace

std::optional<std::string> DESUtils::encryptUseDES(std::string_view plainText, std::string_view key,
                                                   std::string_view iv) {
    auto cipher = crypto::desCbcEncrypt(plainText, key.substr(0, kDesKeyBytes), iv);
    if (!cipher) {
        ns::log("DES加密失败");
        return std::nullopt;
    }
    return crypto::base64Encode(*cipher);
}

std::optional<std::string> DESUtils::decryptUseDES(std::string_view cipherText,
                                                   std::string_view key) {
    const auto cipher = crypto::base64Decode(cipherText);
    if (!cipher) return std::nullopt;
    auto plain = crypto::desEcbDecrypt(*cipher, key.substr(0, kDesKeyBytes));
    if (!plain || !ns::Text::isWellFormedUtf8(*plain)) return std::nullopt;
    return plain;
}

std::string DESUtils::getMD5(std::string_view text) {
    return crypto::md5Hex(text);
}

std::string DESUtils::getMD5ForData(std::string_view bytes) {
    return crypto::md5Hex(bytes);
}

std::string DESUtils::getMD5Str(const Dictionary& parameters) {
    return ns::ParameterString::sorted(parameters);
}

std::string DESUtils::encodeToPercentEscapeString(std::string_view text) {
    return ns::Url::percentEscape(text);
}

std::string DESUtils::getPay(const Dictionary& order, std::string_view payServerBaseAddress) {
    const auto secondSign =
        ns::Text::lowercased(getMD5(valueOrEmpty(order, "sign") + getMD5Str(order)));
    std::string query;
    for (const auto& [key, value] : order) {
        if (!query.empty()) query += '&';
        query += key + '=' + encodeToPercentEscapeString(value);
    }
    return std::string(payServerBaseAddress) + "/zepay/sdkpay?" + query + "&sign=" + secondSign;
}

std::string DESUtils::macaddress(const std::string& interfaceName) {
    if (if_nametoindex(interfaceName.c_str()) == 0) {
        ns::log("Error: if_nametoindex error/n");
        return "";
    }
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) {
        ns::log("Error: sysctl, take 1/n");
        return "";
    }
    ifreq request{};
    interfaceName.copy(request.ifr_name, IFNAMSIZ - 1);
    const int status = ioctl(fd, SIOCGIFHWADDR, &request);
    close(fd);
    if (status < 0) {
        ns::log("Error: sysctl, take 2");
        return "";
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(request.ifr_hwaddr.sa_data);
    char text[18];
    std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", bytes[0], bytes[1], bytes[2],
                  bytes[3], bytes[4], bytes[5]);
    return text;
}

// This platform has no advertising identifier, so there is none to give on any system version.
std::string DESUtils::getDeviceIDFA() {
    return "";
}

// Systems before 6 are identified by the hardware address.
std::string DESUtils::getSystemUdid() {
    const auto& version = ui::Device::current().systemVersion();
    const int major = ns::StringValue::intValue(std::string_view(version).substr(0, 1));
    return major < 6 ? macaddress() : getDeviceIDFA();
}

std::string DESUtils::getDeviceFileUdid() {
    if (auto fromSharedFile = deviceIdNamedBySharedFile()) return *fromSharedFile;
    if (auto fromLibrary = deviceIdOfLibraryPlist()) return *fromLibrary;
    return getSystemUdid();
}

std::string DESUtils::getChannel() {
    const auto channel = ns::Bundle::main().propertyList("ZE_Channel.plist");
    return channel ? ns::Value::stringForKey(*channel, "channelId").value_or("") : "";
}

std::string DESUtils::getAppid() {
    return ns::Bundle::main().bundleIdentifier().value_or("");
}

std::string DESUtils::getSelfMd5() {
    const auto executable = ns::File::read("/proc/self/exe");
    if (!executable) {
        ns::log("pay: the executable could not be read");
        return "";
    }
    return getMD5ForData(*executable);
}

bool DESUtils::isExistFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}
