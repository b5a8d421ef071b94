#include "tools/sandbox/WeChatClientStandIn.h"

#include <cctype>

#include "platform/kits/HeadlessWeChatKit.h"

namespace {

constexpr int kSent = 0;
constexpr int kCancelled = -2;  // the player went back without sending

// An identifier becomes a URL scheme: letters, digits, "+", "-", "." after a first letter.
bool isScheme(const std::string& text) {
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    for (const char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

}  // namespace

std::variant<WeChatClientStandIn::Share, WeChatClientStandIn::Refusal> WeChatClientStandIn::readArguments(
    const std::vector<std::string>& arguments) {
    if (arguments.size() != 5 || arguments[0] != "--app-id" || arguments[2] != "--scene") {
        return Refusal{"usage: wechat-client --app-id ID --scene 0|1|2 FILE"};
    }
    if (!isScheme(arguments[1])) return Refusal{"the application identifier is not a URL scheme"};
    if (arguments[3].size() != 1 || arguments[3][0] < '0' || arguments[3][0] > '2') {
        return Refusal{"the scene is 0, 1 or 2"};
    }
    return Share{arguments[1], arguments[3][0] - '0', arguments[4]};
}

std::string WeChatClientStandIn::sceneName(int scene) {
    switch (scene) {
        case 0: return "会话";
        case 1: return "朋友圈";
        default: return "收藏";
    }
}

std::string WeChatClientStandIn::responseUrl(const Share& share, bool sent) {
    // The kit's own layout of its answers, for the identifier that started this program.
    kits::HeadlessWeChatKit kit;
    kit.registerApp(share.appId);
    return kit.responseUrl(sent ? kSent : kCancelled);
}
