/*
 * Sets up the shared URL cache when constructed, and on launch raises the stored launch count,
 * builds the window around the main controller and registers the app with WeChat for the device
 * idiom. An opened URL is passed to the page, then to two notifications, then to WeChat's kit, in
 * that order. Local notifications are posted on to the container, and a memory warning empties the
 * shared cache. On termination the badge and pending notifications are cleared and one reminder is
 * scheduled. viewController_ stays null until launch finishes, so a URL opened before then skips
 * the page.
 */
#include "app/AppDelegate.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kits/Services.h"
#include "platform/net/URLCache.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "platform/web/ContainerViewController.h"

namespace {

constexpr std::uint64_t kCacheMemoryBytes = 8388608;
constexpr std::uint64_t kCacheDiskBytes = 33554432;

// The zone the system reads local dates in: $TZ, else the zone /etc/localtime links to.
std::string defaultTimeZone() {
    // A leading colon is dropped, so TZ=":Asia/Tokyo" gives "Asia/Tokyo"; an empty TZ falls
    // through to the link.
    if (const char* zone = std::getenv("TZ"); zone && *zone) return zone[0] == ':' ? zone + 1 : zone;
    std::error_code error;
    // The error_code overload does not throw; if /etc/localtime is not a link, target is empty and
    // error is set.
    const auto target = std::filesystem::read_symlink("/etc/localtime", error).string();
    const auto found = target.find("zoneinfo/");
    // 9 is the length of "zoneinfo/", so "/usr/share/zoneinfo/Europe/Paris" gives "Europe/Paris";
    // an error or a path without that segment gives "UTC".
    return error || found == std::string::npos ? "UTC" : target.substr(found + 9);
}

}  // namespace

AppDelegate::AppDelegate(AppSettings settings) : settings_(std::move(settings)) {
    // The shared cookie store accepts every cookie already; only the cache needs setting up.
    net::URLCache::setSharedURLCache(
        std::make_shared<net::URLCache>(kCacheMemoryBytes, kCacheDiskBytes, "nsurlcache"));
}

bool AppDelegate::applicationDidFinishLaunchingWithOptions(ui::Application&, const nlohmann::json&) {
    auto& defaults = ns::UserDefaults::standard();
    // A count stored out of range reads as the largest; it stays there rather than overflow.
    const std::int64_t launches = defaults.integerForKey("NthLaunch");
    // MainViewController::everLaunched treats a stored 1 as the first launch, so each launch must
    // raise the count before the page asks.
    const bool atLargest = launches == std::numeric_limits<std::int64_t>::max();
    defaults.setInteger(atLargest ? launches : launches + 1, "NthLaunch");

    // The window takes the main screen's full bounds.
    window_ = std::make_shared<ui::Window>(ui::Screen::main().bounds());
    viewController_ = std::make_shared<MainViewController>(settings_);
    // The web folder name is the same root that AudioPlayer's sound folder path starts with.
    viewController_->setWwwFolderName("www-old");
    auto root = std::make_shared<RootViewController>(viewController_);
    root->setShouldAutorotate(true);
    root->setNavigationBarHidden(true);
    // The root must be set before makeKeyAndVisible so the window shows the game's controller from
    // its first frame.
    window_->setRootViewController(root);
    window_->makeKeyAndVisible();
    registerWithWeChat();
    return true;
}

void AppDelegate::registerWithWeChat() {
    auto& weChat = *kits::Services::current().weChat;
    // Only Pad and Phone register; any other idiom leaves WeChat unregistered.
    switch (ui::Device::current().userInterfaceIdiom()) {
        case ui::UserInterfaceIdiom::Pad: weChat.registerApp(settings_.tablet.wechatAppId); break;
        case ui::UserInterfaceIdiom::Phone: weChat.registerApp(settings_.phone.wechatAppId); break;
    }
}

bool AppDelegate::applicationHandleOpenURL(ui::Application&, const std::string& url) {
    // An empty URL is refused before the page, the notifications or WeChat see it.
    if (url.empty()) return false;
    if (auto page = viewController_ ? viewController_->webView() : nullptr) {
        page->stringByEvaluatingJavaScriptFromString(
            web::ContainerViewController::handleOpenUrlScript(url));
    }
    auto& center = ns::NotificationCenter::defaultCenter();
    center.post(web::ContainerViewController::kHandleOpenUrlNotification, url);
    center.post(RootViewController::kPayNotification, url);
    // The kit gets the controller even when it is null, and its answer is the delegate's answer.
    return kits::Services::current().weChat->handleOpenURL(url, viewController_);
}

void AppDelegate::applicationDidReceiveLocalNotification(ui::Application&,
                                                         const ui::LocalNotification& notification) {
    ns::NotificationCenter::defaultCenter().post(web::ContainerViewController::kLocalNotification,
                                                 notification);
}

void AppDelegate::applicationDidReceiveMemoryWarning(ui::Application&) {
    // Runs only when a shared cache is installed; the constructor installs one.
    if (auto cache = net::URLCache::sharedURLCache()) cache->removeAllCachedResponses();
}

void AppDelegate::applicationWillTerminate(ui::Application& application) {
    application.setApplicationIconBadgeNumber(0);
    application.cancelAllLocalNotifications();
    const auto& bundle = ns::Bundle::main();
    // The fire date is now plus 259200 seconds, in the zone that defaultTimeZone reads.
    application.scheduleLocalNotification({
        .fireDate = ns::RunLoop::main().clock().secondsSince1970() + kReminderDelaySeconds,
        .timeZone = defaultTimeZone(),
        .alertBody = bundle.localizedString("三天没训练了～"),
        .hasAction = true,
        .alertAction = bundle.localizedString("开练"),
        .soundName = ui::LocalNotification::kDefaultSoundName,
        .applicationIconBadgeNumber = 1,
    });
}
