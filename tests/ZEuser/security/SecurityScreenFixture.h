#pragma once

#include <any>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "libs/ZEuser/ServiceUserRequest.h"
#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/security/SecurityNotifications.h"
#include "libs/ZEuser/security/SecurityViewController.h"
#include "libs/ZEuser/security/TelStateHolder.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/UiTest.h"

namespace security_testing {

// The root of a test's stack: records what the phone-bound success screen tells it.
class RootController : public ui::ViewController, public TelStateHolder {
public:
    void setTelState(const std::string& title) override { telStates.push_back(title); }
    std::vector<std::string> telStates;
};

// The application's delegate with a window whose root view has the given frame.
class WindowDelegate : public ui::ApplicationDelegate {
public:
    explicit WindowDelegate(const ui::Rect& rootFrame)
        : window_(std::make_shared<ui::Window>(rootFrame)) {
        auto root = std::make_shared<ui::ViewController>();
        root->view()->setFrame(rootFrame);
        window_->setRootViewController(root);
    }
    std::shared_ptr<ui::Window> window() const override { return window_; }

private:
    std::shared_ptr<ui::Window> window_;
};

// What a screen's requests and notifications look like from outside: a local account server
// answering every route with one scripted reply, a signed-in account, a stack whose root is a
// RootController, and the notifications the screens post, in order.
class SecurityScreenFixture : public testing_support::UiTest {
protected:
    static constexpr const char* kDesKey = "k3Yz9Q!x";
    static constexpr const char* kIv = "Iv12345!";

    SecurityScreenFixture() : previousBundleRoot_(ns::Bundle::main().root()) {
        // The product's pictures, so that painted screens look as they will.
        ns::Bundle::main().setRoot(std::filesystem::path(DIZUVODOVA_SOURCE_DIR) / "resources");
        AppSettings settings;
        settings.accountBaseAddress = server.url("/index.php?r=user/");
        settings.accountDesKey = kDesKey;
        settings.envelopeIv = kIv;
        transport = ServiceUserRequest::create(settings);
        signIn();
        for (const char* name : {security_notifications::kGoBack, security_notifications::kTimeout}) {
            tokens_.push_back(ns::NotificationCenter::defaultCenter().addObserver(
                name, nullptr, [this](const ns::Notification& notification) {
                    posted.push_back(notification.name);
                    if (notification.object.has_value()) {
                        postedObjects.push_back(std::any_cast<nlohmann::json>(notification.object));
                    }
                }));
        }
    }
    ~SecurityScreenFixture() override {
        UserInfo::setUserInfoMap(nullptr);
        ns::Bundle::main().setRoot(previousBundleRoot_);
    }

    static void signIn() {
        UserInfo::setUserInfoMap({{"user_name", "alice"},
                                  {"uesr_token", "tok1"},
                                  {"uesr_guid", "g-1"},
                                  {"uesr_tel_stat", 0},
                                  {"extra", "dropped on binding"}});
    }

    static void useDevice(ui::UserInterfaceIdiom idiom, ui::InterfaceOrientation orientation) {
        ui::Device::current().setUserInterfaceIdiom(idiom);
        ui::Application::shared().setStatusBarOrientation(orientation);
    }

    template <typename Screen>
    std::shared_ptr<Screen> makeScreen() {
        auto screen = SecurityViewController::make<Screen>();
        screen->setRequestSender(transport);
        return screen;
    }

    // A stack with the root and the screen on top, without animation.
    std::shared_ptr<ui::NavigationController> stackWith(std::shared_ptr<ui::ViewController> screen) {
        auto navigation = std::make_shared<ui::NavigationController>(root);
        navigation->view()->setFrame(ui::Rect(0, 0, 480, 320));
        if (screen) navigation->pushViewController(std::move(screen), ui::Animated::No);
        return navigation;
    }

    void reply(const std::string& body) {
        server.answer("/index.php", testing_support::ScriptedReply{.body = body});
    }
    static std::string code(int value) { return R"({"code":)" + std::to_string(value) + "}"; }

    // Runs the loop until every request sent so far has been answered and handled.
    bool answered() {
        return ns::RunLoop::main().runUntil([this] { return transport->requestsInFlight() == 0; },
                                            10);
    }

    // The route and the decrypted plain text of each request, in order.
    std::vector<std::string> sent() const {
        std::vector<std::string> lines;
        for (const auto& request : server.requests()) {
            const auto cipher = crypto::base64Decode(request.body);
            const auto plain = cipher ? crypto::desCbcDecrypt(*cipher, kDesKey, kIv) : std::nullopt;
            const auto route = request.target.substr(request.target.find("r=user/") + 7);
            lines.push_back(route + " " + plain.value_or("(no plain text)"));
        }
        return lines;
    }

    // The values every request reads from the device, as the plain text writes them.
    static std::string idfa() { return UserInfo::getDeviceIDFA(); }
    static std::string mac() { return UserInfo::macaddress(); }
    static std::string appId() { return ns::Bundle::main().bundleIdentifier().value_or(""); }

    // A device class and status-bar orientation, and the size a screen's view gets.
    struct Column {
        const char* name;
        ui::UserInterfaceIdiom idiom;
        ui::InterfaceOrientation orientation;
        ui::Size size;
    };
    static std::vector<Column> fourColumns() {
        using ui::InterfaceOrientation;
        using ui::UserInterfaceIdiom;
        return {{"phone tall", UserInterfaceIdiom::Phone, InterfaceOrientation::Portrait, {320, 480}},
                {"phone wide", UserInterfaceIdiom::Phone, InterfaceOrientation::LandscapeRight,
                 {480, 320}},
                {"tablet portrait", UserInterfaceIdiom::Pad, InterfaceOrientation::Portrait,
                 {768, 1024}},
                {"tablet landscape", UserInterfaceIdiom::Pad, InterfaceOrientation::LandscapeLeft,
                 {1024, 768}}};
    }
    // Makes the screen under the column's device and status bar, and lays its view out at the
    // column's size.
    template <typename Screen>
    std::shared_ptr<Screen> laidOut(const Column& column) {
        useDevice(column.idiom, column.orientation);
        auto screen = makeScreen<Screen>();
        screen->view()->setFrame(ui::Rect({0, 0}, column.size));
        screen->view()->layoutIfNeeded();
        return screen;
    }
    static std::vector<ui::Rect> framesOf(const std::vector<std::shared_ptr<ui::View>>& views) {
        std::vector<ui::Rect> frames;
        for (const auto& view : views) frames.push_back(view->frame());
        return frames;
    }
    // "<bundle>/<file>" of a picture; "(none)" without one.
    static std::string pictureName(const std::shared_ptr<ui::Image>& image) {
        if (!image) return "(none)";
        return image->file().parent_path().filename().string() + "/" +
               image->file().filename().string();
    }

    static bool isShowing(const CustomAlertView& overlay) { return overlay.alpha() > 0.5; }

    testing_support::LocalHttpServer server;
    std::shared_ptr<ServiceUserRequest> transport;
    std::shared_ptr<RootController> root = std::make_shared<RootController>();
    std::vector<std::string> posted;
    std::vector<nlohmann::json> postedObjects;

private:
    std::filesystem::path previousBundleRoot_;
    std::vector<ns::ObserverToken> tokens_;
};

}  // namespace security_testing
