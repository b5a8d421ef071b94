/*
 * Builds and tears down the whole application for fuzz targets. The constructor points the main
 * run loop at a manual clock, resets the UI model and library objects, moves the sandbox home to a
 * newly numbered folder inside the emptied scratch folder, installs services and launches the
 * delegate; the destructor drops the delegate before resetting the same state. reused keeps one
 * instance on the heap and replaces it periodically, and settle and pressEveryAlert drive it to a
 * quiet state between steps.
 */
#include "fuzz/Shell.h"

#include <filesystem>
#include <string>

#include "fuzz/ScratchFolder.h"
#include "libs/ZEuser/ServiceUserRequest.h"
#include "libs/ZEuser/ZeUserSDK.h"
#include "libs/ZEuser/xDatabase/HistoryManage.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/kits/HeadlessWeChatKit.h"
#include "platform/kits/Services.h"
#include "platform/media/HeadlessMusicPlayerFactory.h"
#include "platform/media/HeadlessPhotoAlbum.h"
#include "platform/media/HeadlessSystemSounds.h"
#include "platform/media/Services.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "tests/support/UiModel.h"
#include "tests/support/libraries/LibraryObjects.h"

namespace fuzzing {

namespace {

// Past every message, animation, sound and time-out the application starts.
constexpr double kQuietSeconds = 200;

}  // namespace

AppSettings Shell::unsentSettings() {
    AppSettings settings;
    settings.updateServerAddress = "unsent:update";
    settings.accountBaseAddress = "unsent:";
    settings.payServerBaseAddress = "unsent:";
    settings.phone = {"wxphonefuzz", "3001", "PhoneSignKey0123456789abcdefGHIJ",
                      "00112233445566778899aabbccddeeff"};
    settings.tablet = {"wxpadfuzz", "3002", "TabletSignKey123456789abcdefGHIJ",
                       "ffeeddccbbaa99887766554433221100"};
    return settings;
}

Shell& Shell::reused(int inputsPerLaunch, const std::function<void(Shell&)>& launched) {
    // Held through a leaked pointer so no static destructor runs at exit.
    static auto& shell = *new std::unique_ptr<Shell>();
    static int calls = 0;
    // The first call short-circuits before ++calls; with inputsPerLaunch 3, calls 2, 3 and 4 count
    // 1, 2 and 3, so call 4 relaunches, as does every third call after it.
    if (!shell || ++calls == inputsPerLaunch) {
        // The old application goes first: its destructor resets the UI model, which would wipe the
        // new one's if it ran afterwards, and the new constructor empties the scratch folder that
        // holds the old home.
        shell.reset();
        shell = std::make_unique<Shell>();
        shell->settle();
        launched(*shell);
        calls = 0;
    }
    return *shell;
}

Shell::Shell(const AppSettings& settings) : clock_(std::make_shared<ns::ManualClock>()) {
    ns::RunLoop::main().setClock(clock_);
    testing_support::resetUiModel();
    testing_support::resetLibraryObjects();
    // The user defaults hold their values for the process until the home moves: each
    // application gets a home of another name, so it reads them afresh as a new process would.
    static int launches = 0;
    const auto home = ScratchFolder::fresh() / ("home-" + std::to_string(++launches));
    std::filesystem::create_directories(home);
    ns::Sandbox::shared().setHome(home);
    ns::Bundle::main().setRoot(std::filesystem::path(DIZUVODOVA_SOURCE_DIR) / "resources");
    ZeUserSDK::setInstanceServices(
        {ServiceUserRequest::create(settings), &HistoryManage::instance()});
    media::Services::install({std::make_shared<media::HeadlessMusicPlayerFactory>(),
                              std::make_shared<media::HeadlessSystemSounds>(),
                              std::make_shared<media::HeadlessPhotoAlbum>()});
    kits::Services::install({std::make_shared<kits::HeadlessWeChatKit>(), nullptr});
    delegate_ = std::make_shared<AppDelegate>(settings);
    ui::Application::shared().launch(delegate_);
}

Shell::~Shell() {
    delegate_.reset();
    testing_support::resetUiModel();
    testing_support::resetLibraryObjects();
}

web::HeadlessWebViewBackend& Shell::page() const {
    return dynamic_cast<web::HeadlessWebViewBackend&>(game().webView()->backend());
}

void Shell::settle() {
    clock_->advance(kQuietSeconds);
}

void Shell::pressEveryAlert() {
    while (const auto alert = ui::Application::shared().topAlert()) {
        const int cancel = alert->cancelButtonIndex();
        // A negative cancel index means there is none, so the first button is pressed; an alert
        // still visible is dismissed so the loop can reach the next one.
        alert->clickButtonAtIndex(cancel >= 0 ? cancel : 0);
        if (alert->isVisible()) alert->dismissWithClickedButtonIndex(0, ui::Animated::No);
    }
}

}  // namespace fuzzing
