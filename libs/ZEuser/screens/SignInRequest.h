#pragma once

#include <map>
#include <optional>
#include <string>

#include "libs/ZEuser/xDatabase/HistoryManage.h"

// The four requests of the sign-in screen, as values: route, tag, the busy text shown while it
// runs, and the parameters. Parameters are gathered in a fixed order and the first missing
// value ends the gathering, so the ones after it are not sent either: a channel file without
// "channelId" drops "channel_name" and "ver", a saved login without a token drops "token" and
// everything after it. Class-level operations only.
struct SignInRequest {
    static constexpr const char* kDeviceListTag = "getInfoList";
    static constexpr const char* kLoginTag = "login";
    static constexpr const char* kQuickPlayTag = "quick";
    static constexpr const char* kCheckVisitorTag = "checkInfo";

    // What the requests carry of the device and the bundle.
    struct Device {
        std::string udid;
        std::string idfa;
        std::string mac;
        std::string ver;                     // the first character of the system version
        std::optional<std::string> appId;    // the bundle identifier
        std::optional<std::string> channel;  // the channel file's "channelId"

        static Device current();
    };

    std::string route;
    std::string tag;
    std::string busyText;
    std::map<std::string, std::string> parameters;

    static SignInRequest deviceList(const Device& device);
    // The name goes as typed, the password escaped; `token` as savedToken answers it.
    static SignInRequest login(const Device& device, const std::string& userName,
                               const std::string& password,
                               const std::optional<std::string>& token);
    static SignInRequest quickPlay(const Device& device);
    static SignInRequest checkVisitor(const Device& device);

    // The token a sign-in sends for the saved login of its name: "" without a saved login,
    // nothing when the saved login holds no token.
    static std::optional<std::string> savedToken(
        const std::optional<HistoryManage::Row>& savedLogin);
};
