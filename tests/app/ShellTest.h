#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "platform/foundation/Log.h"
#include "platform/kits/HeadlessWeChatKit.h"
#include "platform/media/HeadlessMusicPlayerFactory.h"
#include "platform/media/HeadlessPhotoAlbum.h"
#include "platform/media/HeadlessSystemSounds.h"
#include "platform/web/HeadlessWebViewBackend.h"
#include "settings/AppSettings.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/UiTest.h"

// Settings of the tests' own, so no test leans on the development values.
AppSettings shellTestSettings();

// What an alert shows, for comparing with the alerts on screen.
struct ShownAlert {
    std::optional<std::string> title;
    std::optional<std::string> message;
    std::vector<std::string> buttons;
    friend bool operator==(const ShownAlert&, const ShownAlert&) = default;
};
std::ostream& operator<<(std::ostream& out, const ShownAlert& alert);
std::vector<ShownAlert> shownAlerts();

// The account overlay is open in the root view on the sign-in screen.
bool signInViewShown();

// The application on the UI model with the bundle of the source tree, a fresh home folder,
// headless media and kits, fresh process-wide objects of the account and pay libraries, and
// the version check, the account and the pay servers at a port held closed unless a test points
// them elsewhere before launching.
class ShellTest : public testing_support::UiTest {
protected:
    ShellTest();
    ~ShellTest() override;

    // As the process entry does.
    void launch();
    // The account facade of the process sends its requests there; before its first use.
    void useAccountServer(const std::string& baseAddress);
    // The process ends and a new one starts on the same home folder: stored state is read
    // afresh, the process-wide UI state is new.
    void restartProcess();

    std::shared_ptr<MainViewController> game() const { return delegate->viewController(); }
    std::shared_ptr<RootViewController> root() const;
    web::HeadlessWebViewBackend& page() const;
    // The page navigates; whether the navigation may load.
    bool navigate(const std::string& url) const { return page().navigate(url); }
    const std::vector<std::string>& scripts() const { return page().scripts(); }

    testing_support::TemporaryFolder home;
    testing_support::ClosedPort closedPort;
    AppSettings settings = shellTestSettings();
    std::shared_ptr<media::HeadlessMusicPlayerFactory> music =
        std::make_shared<media::HeadlessMusicPlayerFactory>();
    std::shared_ptr<media::HeadlessSystemSounds> sounds = std::make_shared<media::HeadlessSystemSounds>();
    std::shared_ptr<media::HeadlessPhotoAlbum> album = std::make_shared<media::HeadlessPhotoAlbum>();
    std::shared_ptr<kits::HeadlessWeChatKit> weChat = std::make_shared<kits::HeadlessWeChatKit>();
    std::shared_ptr<AppDelegate> delegate;

private:
    void installBackends();
    std::filesystem::path previousBundleRoot_;
};
