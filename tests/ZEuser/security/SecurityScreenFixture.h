#pragma once

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "libs/ZEuser/ServiceUserRequest.h"
#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/security/SecurityNotifications.h"
#include "libs/ZEuser/security/TelStateHolder.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/FixedAdvanceTextMeasurer.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/ViewController.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/UiTest.h"
#include "tests/support/libraries/LibraryObjects.h"

namespace security_testing {

// A notification the screens posted, with the dictionary it carried (null without one).
struct Posted {
    std::string name;
    nlohmann::json object;
    friend bool operator==(const Posted&, const Posted&) = default;
};

inline void PrintTo(const Posted& posted, std::ostream* out) {
    *out << posted.name << " " << posted.object.dump();
}

// Stands in for the account facade: records the four notifications of the security screens in
// order, running an optional look at the screen as each arrives.
class FacadeRecorder {
public:
    explicit FacadeRecorder(std::function<void(const std::string&)> onPost = {}) {
        for (const char* name :
             {security_notifications::kGoBack, security_notifications::kTimeout,
              security_notifications::kReview, security_notifications::kCloseView}) {
            tokens_.push_back(ns::NotificationCenter::defaultCenter().addObserver(
                name, nullptr, [this, onPost](const ns::Notification& notification) {
                    const auto* object = std::any_cast<nlohmann::json>(&notification.object);
                    posted.push_back({notification.name, object ? *object : nlohmann::json()});
                    if (onPost) onPost(notification.name);
                }));
        }
    }

    std::vector<Posted> posted;

private:
    std::vector<ns::ObserverToken> tokens_;
};

// A root controller like the account menu, which shows the phone entry's title.
class TelStateRoot : public ui::ViewController, public TelStateHolder {
public:
    void setTelState(const std::string& title) override { telStates.push_back(title); }
    std::vector<std::string> telStates;
};

// A UI test of the security screens: the resources folder as the bundle, a fixed-advance text
// measurer (one point per point of font size and character), a private sandbox for the saved
// logins, the libraries' process-wide objects fresh (an empty current-account map), and an
// account server on 127.0.0.1 behind a transport of its own. The phone of UiTest (320 x 480, system 7.0) unless a test says otherwise.
class SecurityScreenFixture : public testing_support::UiTest {
protected:
    SecurityScreenFixture() : previousBundleRoot_(ns::Bundle::main().root()) {
        ns::Bundle::main().setRoot(std::filesystem::path(DIZUVODOVA_SOURCE_DIR) / "resources");
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedAdvanceTextMeasurer>());
        ns::Sandbox::shared().setHome(home_.path());
        testing_support::resetLibraryObjects();
        settings.accountBaseAddress = server.url("/index.php?r=user/");
        settings.accountDesKey = "k3Yz9Q!x";
        settings.envelopeIv = "Iv12345!";
        transport = ServiceUserRequest::create(settings);
    }
    ~SecurityScreenFixture() override {
        testing_support::resetLibraryObjects();
        ns::Bundle::main().setRoot(previousBundleRoot_);
    }

    static void useDevice(ui::UserInterfaceIdiom idiom, ui::InterfaceOrientation orientation) {
        ui::Device::current().setUserInterfaceIdiom(idiom);
        ui::Application::shared().setStatusBarOrientation(orientation);
    }

    // The picture's path inside the bundle, "" for none.
    static std::string pictureName(const std::shared_ptr<ui::Image>& image) {
        if (!image) return "";
        return std::filesystem::relative(image->file(), ns::Bundle::main().root()).generic_string();
    }

    // Runs the loop until every request has its answer.
    bool runUntilAnswered() {
        return ns::RunLoop::main().runUntil([&] { return transport->requestsInFlight() == 0; }, 10);
    }

    testing_support::LocalHttpServer server;
    AppSettings settings;
    std::shared_ptr<ServiceUserRequest> transport;

private:
    std::filesystem::path previousBundleRoot_;
    testing_support::TemporaryFolder home_;
};

// Frames compared to a millionth of a point, for the factors of a layout table.
inline ::testing::AssertionResult sameFrame(const ui::Rect& actual, const ui::Rect& expected) {
    const auto close = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    if (close(actual.x(), expected.x()) && close(actual.y(), expected.y()) &&
        close(actual.width(), expected.width()) && close(actual.height(), expected.height())) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "frame (" << actual.x() << ", " << actual.y() << ", " << actual.width() << ", "
           << actual.height() << "), expected (" << expected.x() << ", " << expected.y() << ", "
           << expected.width() << ", " << expected.height() << ")";
}

}  // namespace security_testing
