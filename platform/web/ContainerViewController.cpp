/*
 * Runs a page from the bundle inside a full-size view and screens what it may load. The
 * constructor reads config.xml and starts listening for opened URLs, and loadView and viewDidLoad
 * build the container view and its web view and start the start page. The delegate callbacks check
 * each navigation against NavigationPolicy and, after a finished load, pass a kept opened URL to
 * the page.
 */
#include "platform/web/ContainerViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Url.h"
#include "platform/ui/Screen.h"
#include "platform/web/JavaScript.h"

namespace web {

namespace {

std::string fileUrl(const std::filesystem::path& file) {
    std::string url = "file://";
    for (const auto& part : file.relative_path()) {
        url += "/" + ns::Url::percentEscape(part.string());
    }
    return url;
}

}  // namespace

// The web view follows the container's size, as it does on the phone when the system turns the
// screen or a navigation controller resizes the container.
class ContainerViewController::ContainerView : public ui::View {
public:
    using ui::View::View;
    void layoutSubviews() override {
        // The page is held weakly; once the web view is gone the resize does nothing.
        if (auto page = page_.lock()) page->setFrame(bounds());
    }
    void setPage(const std::shared_ptr<WebView>& page) { page_ = page; }

private:
    std::weak_ptr<WebView> page_;
};

ContainerViewController::ContainerViewController() {
    const auto file = ns::Bundle::main().pathForResource("config.xml");
    // A missing resource path, or an unreadable or invalid file, leaves the default configuration.
    if (auto config = file.empty() ? std::nullopt : ContainerConfig::read(file)) {
        config_ = std::move(*config);
    } else {
        ns::log("container: no usable config.xml in the bundle; using defaults");
    }
    openUrlObserver_ = ns::NotificationCenter::defaultCenter().addObserver(
        kHandleOpenUrlNotification, nullptr,
        [this](const ns::Notification& notification) { keepOpenedUrl(notification); });
}

std::string ContainerViewController::handleOpenUrlScript(const std::string& url) {
    return JavaScript::call("handleOpenURL", url);
}

void ContainerViewController::loadView() {
    setView(std::make_shared<ContainerView>(ui::Screen::main().bounds()));
}

void ContainerViewController::viewDidLoad() {
    // view() returns the view set by loadView without recursing, since view_ is already set when
    // viewDidLoad runs.
    webView_ = std::make_shared<WebView>(view()->bounds());
    // shared_from_this needs the controller to be owned by a std::shared_ptr already; the
    // controller is its own delegate.
    webView_->setDelegate(std::dynamic_pointer_cast<WebViewDelegate>(shared_from_this()));
    view()->addSubview(webView_);
    if (auto container = std::dynamic_pointer_cast<ContainerView>(view())) container->setPage(webView_);
    const auto url = startPageUrl();
    if (url.empty()) {
        ns::log("container: start page " + wwwFolderName_ + "/" + startPage() + " not found");
        return;
    }
    webView_->loadRequest(url);
}

void ContainerViewController::viewDidUnload() {
    if (webView_) webView_->setDelegate({});
    webView_.reset();
}

bool ContainerViewController::webViewShouldStartLoadWithRequest(WebView&, const std::string& url,
                                                                NavigationType) {
    // A policy is built for each request from the bundle root and the configured origins;
    // about:blank is also let through.
    const NavigationPolicy policy(ns::Bundle::main().root(), config_.allowedOrigins);
    if (policy.allows(url)) return true;
    ns::log("container: refused a navigation outside the bundle and the allowed origins");
    return false;
}

void ContainerViewController::webViewDidFinishLoad(WebView& webView) {
    if (!pendingOpenedUrl_) return;
    const auto url = std::move(*pendingOpenedUrl_);
    // Cleared before the script runs, so only one finished load delivers the URL.
    pendingOpenedUrl_.reset();
    webView.stringByEvaluatingJavaScriptFromString(handleOpenUrlScript(url));
}

void ContainerViewController::keepOpenedUrl(const ns::Notification& notification) {
    // An object that is not a std::string is ignored; a newer URL replaces one not yet delivered.
    if (const auto* url = std::any_cast<std::string>(&notification.object)) {
        pendingOpenedUrl_ = *url;
    }
}

std::string ContainerViewController::startPageUrl() const {
    const auto page = ns::Bundle::main().pathForResource(wwwFolderName_ + "/" + startPage());
    if (page.empty()) return {};
    std::error_code error;
    return fileUrl(std::filesystem::absolute(page, error));
}

}  // namespace web
