/*
 * Implements the ShellTest fixture and the helpers that tests use to inspect the UI model. The
 * constructor points the sandbox home at a temporary folder, the bundle at the source tree's
 * resources and every server address at a closed port. It then resets the library singletons and
 * installs the headless backends, and the destructor restores the bundle root and resets library
 * state again. restartProcess repeats most of that setup on the same home folder, so stored data
 * survives while process-wide objects are new. shownAlerts and signInViewShown read the shared
 * Application and the account facade, so they reflect whatever the current test has launched.
 */
#include "tests/app/ShellTest.h"

#include <ostream>

#include "libs/ZEuser/ZeUserSDK.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kits/Services.h"
#include "platform/media/Services.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "tests/support/libraries/LibraryObjects.h"

AppSettings shellTestSettings() {
    AppSettings settings;
    // Phone and tablet get different values, so a test can tell which idiom's settings reached the
    // page.
    settings.phone = {"wxphonetest", "3001", "PhoneSignKey0123456789abcdefGHIJ",
                      "00112233445566778899aabbccddeeff"};
    settings.tablet = {"wxpadtest", "3002", "TabletSignKey123456789abcdefGHIJ",
                       "ffeeddccbbaa99887766554433221100"};
    return settings;
}

std::ostream& operator<<(std::ostream& out, const ShownAlert& alert) {
    // A missing title or message prints as (none), so gtest failure output tells an absent value
    // from an empty one.
    out << "{" << alert.title.value_or("(none)") << " / " << alert.message.value_or("(none)")
        << " /";
    for (const auto& button : alert.buttons) out << " [" << button << "]";
    return out << "}";
}

std::vector<ShownAlert> shownAlerts() {
    std::vector<ShownAlert> shown;
    for (const auto& alert : ui::Application::shared().alerts()) {
        ShownAlert entry{alert->title(), alert->message(), {}};
        for (int i = 0; i < alert->numberOfButtons(); ++i) {
            // A button without a title is recorded as an empty string.
            entry.buttons.push_back(alert->buttonTitleAtIndex(i).value_or(""));
        }
        shown.push_back(entry);
    }
    return shown;
}

bool signInViewShown() {
    const auto facade = ZeUserSDK::instance();
    const auto overlay = facade->shardView();
    const auto window = ui::Application::shared().keyWindow();
    // Without a key window or a root controller, the overlay cannot be on screen and the result is
    // false.
    const auto root = window ? window->rootViewController() : nullptr;
    // Every condition must hold: the overlay is attached to the root view and visible, the
    // background and the loading navigation are shown, the account menu is hidden and the loading
    // view is on top.
    return root && overlay->superview() == root->view() && !overlay->isHidden() &&
           !facade->backGround()->isHidden() && !facade->loadingNav()->view()->isHidden() &&
           facade->accountMenuNav()->view()->isHidden() &&
           facade->loadingNav()->topViewController() == facade->loadingView();
}

// The bundle root is captured before the body changes it, so the destructor can put it back.
ShellTest::ShellTest() : previousBundleRoot_(ns::Bundle::main().root()) {
    ns::Sandbox::shared().setHome(home.path());
    ns::Bundle::main().setRoot(std::filesystem::path(DIZUVODOVA_SOURCE_DIR) / "resources");
    settings.updateServerAddress = closedPort.url("/interface/appid2plist.php");
    settings.accountBaseAddress = closedPort.url("/index.php?r=user/");
    settings.payServerBaseAddress = closedPort.url("");
    // The library objects are reset before the account services are set, so the services go to the
    // fresh instance.
    testing_support::resetLibraryObjects();
    useAccountServer(settings.accountBaseAddress);
    installBackends();
}

ShellTest::~ShellTest() {
    // The app is released before the library objects it used are reset.
    delegate.reset();
    testing_support::resetLibraryObjects();
    ns::Bundle::main().setRoot(previousBundleRoot_);
}

void ShellTest::useAccountServer(const std::string& baseAddress) {
    // This works on a copy, so the fixture's own settings keep their account address.
    AppSettings accounts = settings;
    accounts.accountBaseAddress = baseAddress;
    ZeUserSDK::setInstanceServices({ServiceUserRequest::create(accounts), &HistoryManage::instance()});
}

void ShellTest::installBackends() {
    media::Services::install({music, sounds, album});
    // The kit slot after weChat is left empty.
    kits::Services::install({weChat, nullptr});
}

void ShellTest::launch() {
    // Tests change settings before this call, because the delegate is built from them here.
    delegate = std::make_shared<AppDelegate>(settings);
    ui::Application::shared().launch(delegate);
}

void ShellTest::restartProcess() {
    delegate.reset();
    testing_support::resetUiModel();
    testing_support::resetLibraryObjects();
    useAccountServer(settings.accountBaseAddress);
    // The user defaults hold their values for the process; a look from elsewhere makes them
    // load the file again, as a new process would.
    testing_support::TemporaryFolder elsewhere;
    ns::Sandbox::shared().setHome(elsewhere.path());
    ns::UserDefaults::standard();
    // Home is set back at once, so later reads and writes of stored state use the test's own
    // folder.
    ns::Sandbox::shared().setHome(home.path());
    // Only the WeChat kit is replaced. The music, sounds and album objects are kept and installed
    // again.
    weChat = std::make_shared<kits::HeadlessWeChatKit>();
    installBackends();
}

std::shared_ptr<RootViewController> ShellTest::root() const {
    // This needs launch first, because the delegate is dereferenced. It returns null if the root
    // is not a RootViewController.
    return std::dynamic_pointer_cast<RootViewController>(delegate->window()->rootViewController());
}

web::HeadlessWebViewBackend& ShellTest::page() const {
    // The reference form of dynamic_cast throws std::bad_cast if the web view's backend is not the
    // headless one.
    return dynamic_cast<web::HeadlessWebViewBackend&>(game()->webView()->backend());
}
