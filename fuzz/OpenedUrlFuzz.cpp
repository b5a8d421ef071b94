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

#include "fuzz/ScriptCall.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ns::LogCapture quiet;
    quiet.clear();
    const std::string url(reinterpret_cast<const char*>(data), size);

    const auto call =
        fuzzing::ScriptCall::read(web::ContainerViewController::handleOpenUrlScript(url));
    if (call.function != "handleOpenURL" || call.arguments.size() != 1 || call.text(0) != url)
        __builtin_trap();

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
