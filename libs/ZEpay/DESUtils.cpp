/*
 * Payment helpers built on platform crypto and device services: DES encryption paired with base64
 * text, MD5 digests, the signed payment address, and device identifiers chosen by system version
 * with fallbacks. The channel, app id and self-digest getters return an empty string when their
 * source is missing, and the hardware-address and executable paths log a line when they fail.
 */
#include "libs/ZEpay/DESUtils.h"

#include <filesystem>

#include "libs/ZEpay/PayDevice.h"
#include "libs/common/DeviceFiles.h"
#include "libs/common/ParameterString.h"
#include "libs/common/RequestIdfa.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Digest.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/File.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StringValue.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Device.h"

namespace {

// Keys are cut to their first eight bytes; a shorter key passes whole, since substr stops at the
// end.
constexpr std::size_t kDesKeyBytes = 8;

// Looks up without inserting, so a missing key reads as empty.
std::string valueOrEmpty(const DESUtils::Dictionary& dictionary, const std::string& key) {
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? std::string() : found->second;
}

// The fixed lines of each way the hardware address can be missing ("/n" stands as written).
const char* macFailureLine(ns::HardwareAddress::Failure failure) {
    switch (failure) {
        case ns::HardwareAddress::Failure::NoSuchInterface:
            return "Error: if_nametoindex error/n";
        case ns::HardwareAddress::Failure::InterfaceListUnreadable:
            return "Error: sysctl, take 1/n";
        case ns::HardwareAddress::Failure::NoLinkAddress:
            return "Error: sysctl, take 2";
    }
    return "";
}

}  // namespace

std::optional<std::string> DESUtils::encryptUseDES(std::string_view plainText, std::string_view key,
                                                   std::string_view iv) {
    // Encrypts in CBC mode with the iv; decryptUseDES uses ECB mode and takes no iv.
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
    // A failed decode or decrypt, or plaintext that is not well-formed UTF-8, yields nullopt
    // instead of bytes.
    if (!plain || !ns::Text::isWellFormedUtf8(*plain)) return std::nullopt;
    return plain;
}

std::string DESUtils::getMD5(std::string_view text) {
    return crypto::md5Hex(text);
}

std::string DESUtils::getMD5ForData(std::string_view bytes) {
    return crypto::md5Hex(bytes);
}

// Returns the sorted parameter string itself, unhashed; getPay hashes it.
std::string DESUtils::getMD5Str(const Dictionary& parameters) {
    return common::ParameterString::sorted(parameters);
}

std::string DESUtils::encodeToPercentEscapeString(std::string_view text) {
    return ns::Url::percentEscape(text);
}

std::string DESUtils::getPay(const Dictionary& order, std::string_view payServerBaseAddress) {
    // The second signature is the lowercased MD5 hex of the order's own sign value followed by the
    // sorted parameter string; a missing sign contributes nothing.
    const auto secondSign =
        ns::Text::lowercased(getMD5(valueOrEmpty(order, "sign") + getMD5Str(order)));
    std::string query;
    // Pairs appear in the dictionary's iteration order, with values percent-escaped and keys as
    // they are; an empty order leaves "?&sign=".
    for (const auto& [key, value] : order) {
        if (!query.empty()) query += '&';
        query += key + '=' + encodeToPercentEscapeString(value);
    }
    return std::string(payServerBaseAddress) + "/zepay/sdkpay?" + query + "&sign=" + secondSign;
}

std::string DESUtils::macaddress() {
    return macaddress(ns::HardwareAddress::standingForEn0());
}

std::string DESUtils::macaddress(const ns::HardwareAddress& address) {
    // The failure line is logged, but the address text is returned either way.
    if (auto failure = address.failure()) ns::log(macFailureLine(*failure));
    return address.text();
}

std::string DESUtils::getDeviceIDFA() {
    return common::RequestIdfa::forSystemVersion(ui::Device::current().systemVersion());
}

// Systems before 6 are identified by the hardware address.
std::string DESUtils::getSystemUdid() {
    return PayDevice::systemMajorVersion() < 6 ? macaddress() : getDeviceIDFA();
}

std::string DESUtils::getDeviceFileUdid() {
    // A stored device identifier wins over the system one.
    if (auto id = common::DeviceFiles::deviceIdentifier()) return *id;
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
    // On Linux this path reads the running program's own file.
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
