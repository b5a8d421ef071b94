#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "libs/ZEuser/ServiceUserRequest.h"
#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/xDatabase/HistoryManage.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/NavigationController.h"
#include "tests/ZEuser/screens/ScreenLooks.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/UiTest.h"
#include "tests/support/libraries/LibraryObjects.h"

namespace screens_testing {

// A UI test of an account screen on a navigation stack, with a fresh sandbox home (saved
// logins, install marker), a bundle holding only Info.plist ("com.example.game") and
// ZE_Channel.plist ("dev"), the libraries' process-wide objects fresh (no current account),
// and the account server played by a local server that the transport posts to.
class AccountScreenFixture : public testing_support::UiTest {
protected:
    static constexpr const char* kDesKey = "k3Yz9Q!x";
    static constexpr const char* kIv = "Iv12345!";

    AccountScreenFixture() : previousBundle_(ns::Bundle::main().root()) {
        ns::Sandbox::shared().setHome(home_.path());
        writeFile("Info.plist",
                  plist("<key>CFBundleIdentifier</key><string>com.example.game</string>"));
        writeChannelFile("<key>channelId</key><string>dev</string>");
        ns::Bundle::main().setRoot(bundle_.path());
        testing_support::resetLibraryObjects();
        store = std::make_unique<HistoryManage>();
    }
    ~AccountScreenFixture() override {
        testing_support::resetLibraryObjects();
        ns::Bundle::main().setRoot(previousBundle_);
    }

    std::shared_ptr<ServiceUserRequest> transportTo(const std::string& baseAddress) const {
        AppSettings settings;
        settings.accountBaseAddress = baseAddress;
        settings.accountDesKey = kDesKey;
        settings.envelopeIv = kIv;
        return ServiceUserRequest::create(settings);
    }

    // The root of a navigation stack of the size given, the screen pushed on it and laid out.
    void showOnStack(const std::shared_ptr<ui::ViewController>& screen,
                     ui::Size size = {320, 480}) {
        navigation = std::make_shared<ui::NavigationController>(root);
        navigation->view()->setFrame(ui::Rect({}, size));
        navigation->pushViewController(screen, ui::Animated::No);
        screen->view()->setFrame(ui::Rect({}, size));
        screen->view()->layoutIfNeeded();
    }

    void writeChannelFile(const std::string& entries) {
        writeFile("ZE_Channel.plist", plist(entries));
    }

    // The sorted parameter string a request carried, its envelope opened again.
    static std::string plainText(const testing_support::RecordedRequest& request) {
        const auto cipher = crypto::base64Decode(request.body);
        if (!cipher) return "(not Base64)";
        return crypto::desCbcDecrypt(*cipher, kDesKey, kIv).value_or("(does not decrypt)");
    }

    static bool runUntil(const std::function<bool()>& condition) {
        return ns::RunLoop::main().runUntil(condition, 10);
    }

    std::filesystem::path home() const { return home_.path(); }

    testing_support::LocalHttpServer server;
    std::shared_ptr<ServiceUserRequest> transport = transportTo(server.url("/index.php?r=user/"));
    std::unique_ptr<HistoryManage> store;
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    std::shared_ptr<ui::NavigationController> navigation;

private:
    static std::string plist(const std::string& entries) {
        return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)" + entries +
               "</dict></plist>";
    }
    void writeFile(const std::string& name, const std::string& content) {
        std::ofstream(bundle_.path() / name) << content;
    }

    testing_support::TemporaryFolder home_;
    testing_support::TemporaryFolder bundle_;
    std::filesystem::path previousBundle_;
};

}  // namespace screens_testing
