/*
 * Launch builds a screen-sized key window with a recording container on www as its root. An opened
 * URL is first recorded, then handed to the page's handler script when a web view exists, then
 * posted as a notification, and is always reported as handled.
 */
#include "tests/desktop/ContainerAppDelegate.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Screen.h"

namespace testing_support {

bool ContainerAppDelegate::applicationDidFinishLaunchingWithOptions(ui::Application&, const nlohmann::json&) {
    window_ = std::make_shared<ui::Window>(ui::Screen::main().bounds());
    container_ = std::make_shared<RecordingContainer>();
    container_->setWwwFolderName("www");
    window_->setRootViewController(container_);
    window_->makeKeyAndVisible();
    return true;
}

bool ContainerAppDelegate::applicationHandleOpenURL(ui::Application&, const std::string& url) {
    openedUrls_.push_back(url);
    // Before the container has a web view, the URL still reaches the record and the notification.
    if (auto page = container_->webView()) {
        page->stringByEvaluatingJavaScriptFromString(web::ContainerViewController::handleOpenUrlScript(url));
    }
    ns::NotificationCenter::defaultCenter().post(web::ContainerViewController::kHandleOpenUrlNotification, url);
    return true;
}

}  // namespace testing_support
