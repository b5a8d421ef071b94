/*
 * Builds the sign-in screen's request values from a device snapshot. Device::current gathers
 * identifiers from UserInfo, the bundle and the channel. Each factory pairs a route, tag and busy
 * text with parameters from OrderedEntries::texts, where order matters because the first missing
 * optional ends the list. checkVisitor reuses quickPlay's parameters under its own route, tag and
 * busy text.
 */
#include "libs/ZEuser/screens/SignInRequest.h"

#include "libs/ZEuser/DESUserUtils.h"
#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/OrderedEntries.h"
#include "platform/foundation/Bundle.h"

namespace {

// The game the trial accounts belong to, fixed for this client.
constexpr const char* kGameId = "123";

}  // namespace

// appId and channel are left empty rather than given defaults, so their absence cuts the parameter
// list at the point where each appears.
SignInRequest::Device SignInRequest::Device::current() {
    return {.udid = UserInfo::getDeviceFileUdid(),
            .idfa = UserInfo::getDeviceIDFA(),
            .mac = UserInfo::macaddress(),
            .ver = UserInfo::systemVersionInitial(),
            .appId = ns::Bundle::main().bundleIdentifier(),
            .channel = DESUserUtils::getChannelUser()};
}

// All four values are plain strings, so the device list always sends all four parameters.
SignInRequest SignInRequest::deviceList(const Device& device) {
    return {"GetUserNameListByDevice", kDeviceListTag, "加载中...",
            OrderedEntries::texts({{"udid", device.udid},
                                   {"idfa", device.idfa},
                                   {"mac", device.mac},
                                   {"ver", device.ver}})};
}

SignInRequest SignInRequest::login(const Device& device, const std::string& userName,
                                   const std::string& password,
                                   const std::optional<std::string>& token) {
    // "token" comes before "current_app_id", so a missing token also drops the app id, the channel
    // and the version. An empty-string token (no saved login) is still sent.
    return {"login", kLoginTag, "登录中...",
            OrderedEntries::texts(
                {{"idfa", device.idfa},
                 {"mac", device.mac},
                 {"user_name", userName},
                 {"user_password", DESUserUtils::encodeToPercentEscapeStringUser(password)},
                 {"token", token},
                 {"current_app_id", device.appId},
                 {"channel_name", device.channel},
                 {"ver", device.ver}})};
}

SignInRequest SignInRequest::quickPlay(const Device& device) {
    // "game_id" comes first and is always present. A missing appId also drops "channel_name" and
    // "ver".
    return {"fastlogin", kQuickPlayTag, "登录中...",
            OrderedEntries::texts({{"game_id", kGameId},
                                   {"udid", device.udid},
                                   {"idfa", device.idfa},
                                   {"mac", device.mac},
                                   {"current_app_id", device.appId},
                                   {"channel_name", device.channel},
                                   {"ver", device.ver}})};
}

SignInRequest SignInRequest::checkVisitor(const Device& device) {
    // Quick play's parameters are kept unchanged; only the route, tag and busy text differ.
    auto request = quickPlay(device);
    request.route = "CheckVistorExist";
    request.tag = kCheckVisitorTag;
    request.busyText = "请等待";
    return request;
}

std::optional<std::string> SignInRequest::savedToken(
    const std::optional<HistoryManage::Row>& savedLogin) {
    // There are three cases. With no saved login the result is "", which is still sent. A saved
    // row without "uesr_token" gives nothing, which cuts login's parameters at "token". Otherwise
    // the stored token is returned.
    if (!savedLogin) return "";
    const auto token = savedLogin->find("uesr_token");
    if (token == savedLogin->end()) return std::nullopt;
    return token->second;
}
