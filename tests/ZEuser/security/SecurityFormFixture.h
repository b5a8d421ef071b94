#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "libs/ZEuser/security/SecurityViewController.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/ZEuser/security/SecurityScreenFixture.h"

namespace security_testing {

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

// The form screens seen from outside: a signed-in account (tests of signed-out screens empty
// the map), one scripted reply for every route, the routes and decrypted plain texts the server
// received, a stack whose root shows the phone entry's title, the facade's notifications, and
// the four layout columns.
class SecurityFormFixture : public SecurityScreenFixture {
protected:
    SecurityFormFixture() { signIn(); }

    static void signIn() {
        UserInfo::setUserInfoMap({{"user_name", "alice"},
                                  {"uesr_token", "tok1"},
                                  {"uesr_guid", "g-1"},
                                  {"uesr_tel_stat", 0},
                                  {"extra", "dropped on binding"}});
    }

    template <typename Screen>
    std::shared_ptr<Screen> makeScreen() {
        auto screen = SecurityViewController::make<Screen>();
        screen->setRequestSender(transport);
        return screen;
    }

    // A stack with the root and the screen on top, without animation.
    std::shared_ptr<ui::NavigationController> stackWith(
        std::shared_ptr<ui::ViewController> screen) {
        auto navigation = std::make_shared<ui::NavigationController>(root);
        navigation->view()->setFrame(ui::Rect(0, 0, 480, 320));
        if (screen) navigation->pushViewController(std::move(screen), ui::Animated::No);
        return navigation;
    }

    void reply(const std::string& body) {
        server.answer("/index.php", testing_support::ScriptedReply{.body = body});
    }
    static std::string code(int value) { return R"({"code":)" + std::to_string(value) + "}"; }
    bool answered() { return runUntilAnswered(); }

    // The route and the decrypted plain text of each request, in order.
    std::vector<std::string> sent() const {
        std::vector<std::string> lines;
        for (const auto& request : server.requests()) {
            const auto cipher = crypto::base64Decode(request.body);
            const auto plain =
                cipher ? crypto::desCbcDecrypt(*cipher, settings.accountDesKey, settings.envelopeIv)
                       : std::nullopt;
            const auto route = request.target.substr(request.target.find("r=user/") + 7);
            lines.push_back(route + " " + plain.value_or("(no plain text)"));
        }
        return lines;
    }

    // The values every request reads from the device, as the plain text writes them.
    static std::string idfa() { return UserInfo::getDeviceIDFA(); }
    static std::string mac() { return UserInfo::macaddress(); }
    static std::string appId() { return ns::Bundle::main().bundleIdentifier().value_or(""); }

    std::vector<std::string> posted() const {
        std::vector<std::string> names;
        for (const auto& notification : facade.posted) names.push_back(notification.name);
        return names;
    }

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
        return {
            {"phone tall", UserInterfaceIdiom::Phone, InterfaceOrientation::Portrait, {320, 480}},
            {"phone wide",
             UserInterfaceIdiom::Phone,
             InterfaceOrientation::LandscapeRight,
             {480, 320}},
            {"tablet portrait",
             UserInterfaceIdiom::Pad,
             InterfaceOrientation::Portrait,
             {768, 1024}},
            {"tablet landscape",
             UserInterfaceIdiom::Pad,
             InterfaceOrientation::LandscapeLeft,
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

    static bool isShowing(const CustomAlertView& overlay) { return overlay.alpha() > 0.5; }
    // The text of a two-second message on show, "" when none shows.
    static std::string flashText(const CustomAlertView& overlay) {
        const bool flashing = isShowing(overlay) && overlay.mode() == CustomAlertView::kMessageMode;
        return flashing ? overlay.titleLabel()->text() : "";
    }

    std::shared_ptr<TelStateRoot> root = std::make_shared<TelStateRoot>();
    FacadeRecorder facade;
};

}  // namespace security_testing
