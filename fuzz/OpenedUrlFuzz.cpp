// Opened URLs: any text as a URL another application opens us with. The script that hands it
// to the page calls handleOpenURL with one string literal that reads back as exactly the URL
// (as a JavaScript engine reads it) and holds nothing that ends the literal, the line or a
// script element. The messaging app's kit claims only URLs of its registered scheme, and tells
// its delegate at most once, only about a URL it claimed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/kits/WeChatKit.h"
#include "platform/kits/WeChatResponseDelegate.h"
#include "platform/web/ContainerViewController.h"

namespace {

constexpr std::string_view kAppId = "wx5e1a2b3c4d";

class InstalledWeChat : public kits::WeChatKit {
public:
    bool isWeChatInstalled() const override { return true; }
    bool isWeChatApiSupported() const override { return true; }

protected:
    bool deliver(std::string, kits::WeChatScene) override { return true; }
};

class CountingDelegate : public kits::WeChatResponseDelegate {
public:
    void onResp(const kits::WeChatResponse&) override { ++answers; }
    int answers = 0;
};

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The text of a double-quoted JavaScript literal's inside; traps on anything that would end it
// early or break the line.
std::string readLiteral(std::string_view inside) {
    std::string text;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        const char c = inside[i];
        if (c == '"' || c == '\n' || c == '\r') __builtin_trap();
        if (inside.substr(i).starts_with("</")) __builtin_trap();
        if (inside.substr(i).starts_with("\xE2\x80\xA8") ||
            inside.substr(i).starts_with("\xE2\x80\xA9"))
            __builtin_trap();
        if (c != '\\') {
            text += c;
            continue;
        }
        if (++i == inside.size()) __builtin_trap();
        switch (inside[i]) {
            case 'n':
                text += '\n';
                break;
            case 'r':
                text += '\r';
                break;
            case 't':
                text += '\t';
                break;
            case 'u': {
                unsigned point = 0;
                for (int k = 0; k < 4; ++k) {
                    const int digit = i + 1 < inside.size() ? hexValue(inside[++i]) : -1;
                    if (digit < 0) __builtin_trap();
                    point = point * 16 + static_cast<unsigned>(digit);
                }
                ns::Text::appendUtf8(text, point);
                break;
            }
            case '\\':
            case '"':
            case '\'':
            case '/':
                text += inside[i];
                break;
            default:
                __builtin_trap();  // an escape the builder never writes
        }
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ns::LogCapture quiet;
    quiet.clear();
    const std::string url(reinterpret_cast<const char*>(data), size);

    const auto script = web::ContainerViewController::handleOpenUrlScript(url);
    constexpr std::string_view kStart = "handleOpenURL(\"", kEnd = "\");";
    if (!std::string_view(script).starts_with(kStart) || !std::string_view(script).ends_with(kEnd))
        __builtin_trap();
    const auto inside =
        std::string_view(script).substr(kStart.size(), script.size() - kStart.size() - kEnd.size());
    if (readLiteral(inside) != url) __builtin_trap();

    static InstalledWeChat weChat;
    static const bool registered = weChat.registerApp(std::string(kAppId));
    (void)registered;
    auto delegate = std::make_shared<CountingDelegate>();
    const bool claimed = weChat.handleOpenURL(url, delegate);
    if (delegate->answers > (claimed ? 1 : 0)) __builtin_trap();
    const auto scheme = ns::Text::lowercased(std::string_view(url).substr(0, url.find(':')));
    if (claimed && scheme != kAppId) __builtin_trap();
    return 0;
}
