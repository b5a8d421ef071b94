#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ViewController.h"
#include "platform/web/ContainerConfig.h"
#include "platform/web/NavigationPolicy.h"
#include "platform/web/WebView.h"

namespace web {

// The hybrid container: a full-screen controller whose web view shows a page from a folder
// of the bundle. It reads "config.xml" from the bundle when created, is its web view's
// delegate, lets only bundle files and allowed origins load, and hands an opened URL (posted
// as kHandleOpenUrlNotification, object the URL text) to the page once after the next
// completed load. Subclasses override the delegate operations and call these for the rest.
class ContainerViewController : public ui::ViewController,
                                public WebViewDelegate {
public:
    static constexpr const char* kHandleOpenUrlNotification = "ContainerHandleOpenURLNotification";
    static constexpr const char* kLocalNotification = "ContainerLocalNotification";

    ContainerViewController();

    // The page's call for an opened URL, the same whether the application or the container
    // delivers it.
    static std::string handleOpenUrlScript(const std::string& url);

    // Set before the view loads; the start page comes from this bundle folder.
    void setWwwFolderName(std::string name) { wwwFolderName_ = std::move(name); }
    const std::string& wwwFolderName() const { return wwwFolderName_; }
    const ContainerConfig& config() const { return config_; }
    const std::string& startPage() const { return config_.startPage; }
    std::shared_ptr<WebView> webView() const { return webView_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidUnload() override;

    bool webViewShouldStartLoadWithRequest(WebView& webView, const std::string& url,
                                           NavigationType type) override;
    void webViewDidFinishLoad(WebView& webView) override;

private:
    class ContainerView;
    void keepOpenedUrl(const ns::Notification& notification);
    std::string startPageUrl() const;

    ContainerConfig config_;
    std::string wwwFolderName_ = "www";
    std::shared_ptr<WebView> webView_;
    std::optional<std::string> pendingOpenedUrl_;
    ns::ObserverToken openUrlObserver_;
};

}  // namespace web
