#pragma once

#include <memory>
#include <string>

#include "app/MainViewController.h"
#include "app/RootViewController.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Window.h"
#include "settings/AppSettings.h"

// The application's delegate: it installs the shared URL cache, counts launches, builds the
// window with the game's controller inside the navigation root, registers with WeChat, hands
// every opened URL on, and leaves a reminder for three days later when the application ends.
// Main thread only.
class AppDelegate : public ui::ApplicationDelegate {
public:
    static constexpr double kReminderDelaySeconds = 259200;

    // Installs the shared URL cache under the sandbox's Library/Caches/nsurlcache.
    explicit AppDelegate(AppSettings settings);

    bool applicationDidFinishLaunchingWithOptions(ui::Application& application,
                                                  const nlohmann::json& options) override;
    // In order: the page's handleOpenURL, the container's notice, ZE_NOTIFICATION, and WeChat's
    // kit, whose answer (the URL was its own) is the answer.
    bool applicationHandleOpenURL(ui::Application& application, const std::string& url) override;
    void applicationDidReceiveLocalNotification(ui::Application& application,
                                                const ui::LocalNotification& notification) override;
    void applicationDidReceiveMemoryWarning(ui::Application& application) override;
    void applicationWillTerminate(ui::Application& application) override;

    std::shared_ptr<ui::Window> window() const override { return window_; }
    const std::shared_ptr<MainViewController>& viewController() const { return viewController_; }

private:
    void registerWithWeChat();

    AppSettings settings_;
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<MainViewController> viewController_;
};
