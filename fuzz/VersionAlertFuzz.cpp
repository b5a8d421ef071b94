// Update server replies all the way to the version alert: any bytes (after the first, which
// picks the alert's button) as the body of the update server's answer to the application's
// version check at launch, served over HTTP by a local server. A reply that names another
// version shows exactly the alert "服务器版本：" with that version, "先更新" and, for an update
// the player may put off, "先游戏"; any other reply shows no alert and opens the sign-in view.
// Either way the activity indicator stops and the account library reports to the game.
// "先更新" opens the reply's install address only when it is an http or https address.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/MainViewController.h"
#include "app/VersionText.h"
#include "app/ZE_UpdataSDK.h"
#include "fuzz/Shell.h"
#include "libs/ZEuser/ZeUserSDK.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "tests/support/RawAnswerServer.h"

namespace {

constexpr std::string_view kInstalledVersion = "1.0.1";
constexpr double kBoundSeconds = 10;

std::string httpAnswer(std::string_view body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

bool checkEnded() {
    return ZeUserSDK::instance()->zeUserSDKDelegate() != nullptr;
}

void checkAlert(const ZE_UpdataSDK::ReplyReading& reading) {
    const auto& alerts = ui::Application::shared().alerts();
    if (reading.kind != ZE_UpdataSDK::ReplyReading::Kind::OtherVersion) {
        if (!alerts.empty() || ZeUserSDK::instance()->backGround()->isHidden()) __builtin_trap();
        return;
    }
    if (alerts.size() != 1) __builtin_trap();
    const auto& alert = *alerts.front();
    std::vector<std::string> buttons;
    for (int i = 0; i < alert.numberOfButtons(); ++i) {
        buttons.push_back(alert.buttonTitleAtIndex(i).value_or(""));
    }
    std::vector<std::string> expected = {"先更新"};
    if (VersionText::isOptionalUpdate(reading.serverVersion)) expected.push_back("先游戏");
    if (alert.title() != "服务器版本：" || alert.message() != reading.serverVersion ||
        buttons != expected || alert.cancelButtonIndex() != 0) {
        __builtin_trap();
    }
}

bool isWebAddress(std::string_view address) {
    const auto lower = ns::Text::lowercased(address);
    return lower.starts_with("http:") || lower.starts_with("https:");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ns::LogCapture quiet;
    static testing_support::RawAnswerServer server(
        testing_support::RawAnswerServer::Proxying::EveryScheme);
    static const AppSettings settings = [] {
        auto answered = fuzzing::Shell::unsentSettings();
        answered.updateServerAddress = server.url("/interface/appid2plist.php");
        return answered;
    }();
    if (size == 0) return 0;
    quiet.clear();

    const std::string_view reply(reinterpret_cast<const char*>(data + 1), size - 1);
    server.answerWith(httpAnswer(reply));
    fuzzing::Shell shell(settings);
    if (!ns::RunLoop::main().runUntil(checkEnded, kBoundSeconds)) __builtin_trap();
    if (shell.game().activity()->isAnimating()) __builtin_trap();
    const auto reading = ZE_UpdataSDK::readReply(reply, kInstalledVersion);
    checkAlert(reading);

    std::vector<std::string> opened;
    for (const char* scheme : {"http", "https", "itms-services", "javascript", "file"}) {
        ui::Application::shared().registerUrlHandler(scheme, [&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    if (const auto alert = ui::Application::shared().topAlert()) {
        alert->clickButtonAtIndex(data[0] % alert->numberOfButtons());
    }
    for (const auto& url : opened) {
        if (url != reading.installAddress || !isWebAddress(url)) __builtin_trap();
    }
    shell.settle();
    return 0;
}
