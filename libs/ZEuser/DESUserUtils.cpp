/*
 * Helpers for the account envelope: the parameter text, DES-CBC encryption with Base64, percent
 * escaping, the channel id from the bundle and the texts for result codes. Each one hands its work
 * to a common, crypto or foundation helper.
 */
#include "libs/ZEuser/DESUserUtils.h"

#include "libs/common/ParameterString.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/Value.h"

std::string DESUserUtils::getUserMD5Str(const std::map<std::string, std::string>& parameters) {
    return common::ParameterString::sorted(parameters);
}

std::optional<std::string> DESUserUtils::encryptUserUseDES(std::string_view plain,
                                                           std::string_view key,
                                                           std::string_view iv) {
    // The failure is logged here, so callers only pass the empty optional on; requestRoute then
    // sends no body.
    auto cipher = crypto::desCbcEncrypt(plain, key, iv);
    if (!cipher) {
        ns::log("DES加密失败");
        return std::nullopt;
    }
    return crypto::base64Encode(*cipher);
}

std::string DESUserUtils::encodeToPercentEscapeStringUser(std::string_view text) {
    return ns::Url::percentEscape(text);
}

std::optional<std::string> DESUserUtils::getChannelUser() {
    const auto& bundle = ns::Bundle::main();
    // A missing file gives the empty text rather than nothing, so callers can tell a missing file
    // from a missing entry.
    if (bundle.pathForResource("ZE_Channel.plist").empty()) return "";
    // An unreadable list becomes JSON null; its member is then null as well, so it reads like a
    // missing entry.
    auto channel = bundle.propertyList("ZE_Channel.plist").value_or(nullptr);
    const auto& identifier = ns::Value::member(channel, "channelId");
    if (identifier.is_null()) return std::nullopt;
    // The text form is used whatever the JSON type, so a numeric id works as well as a text one.
    return ns::Value::description(identifier);
}

std::string DESUserUtils::getCodeStr(int code) {
    // Built once, on the first call.
    static const std::map<int, std::string> texts{
        {-1, "网络异常"},
        {0, "服务器错误！"},
        {1, "操作成功"},
        {2, "用户名已被注册，请换个试试！"},
        {3, "用户身份过期，请重新登录！"},
        {4, "密码错误，请重新输入！"},
        {5, "新密码同旧密码一样！"},
        {6, "账户不存在，请重新输入！"},
        {7, "游戏账号已被锁定，禁止登录！"},
        {8, "用户名只能由字母开头，数字字母下划线的组合"},
        {9, "请输入11位手机号！"},
        {10, "密码不能含有空格，且长度为5-20位"},
        {11, "请输入正确的验证码！"},
        {12, "该手机号码已经被绑定，换个手机号吧！"},
        {13, "该手机号码没有绑定过帐号"},
        {14, "请求错误"},
        {15, "手机短信发送失败"},
        {16, "该帐号被应用锁定，禁止登录"},
        {17, "您的操作太频繁"},
        {18, "验证码无效，请重新发送！"},
        {19, "密码修改超时！"},
        {20, "该手机找回帐号超过5次！"},
        {500, "服务器错误"},
        {501, "获取用户列表失败"},
    };
    auto found = texts.find(code);
    // A code that is not in the table, for example 21 or -2, gives the empty text.
    return found == texts.end() ? std::string() : found->second;
}
