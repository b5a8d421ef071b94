#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/LocalNotification.h"
#include "platform/ui/LocalNotificationScheduler.h"

namespace ui {

class AlertView;
class Window;

// The phone's numbering.
enum class StatusBarStyle { Default = 0, LightContent = 1 };

// The application object: one per process. It owns its delegate (handed over by the process
// entry) and the alerts on screen; the key window belongs to whoever made it. Other
// applications are stood in for by URL handlers per scheme. Main thread only.
class Application {
public:
    using UrlHandler = std::function<bool(const std::string& url)>;

    // Posted after the delegate and the controllers have heard a memory warning, for caches
    // that can be rebuilt.
    static constexpr const char* kDidReceiveMemoryWarningNotification =
        "UIApplicationDidReceiveMemoryWarningNotification";

    static Application& shared();

    // The process entry: takes the delegate and tells it the launch finished; its answer.
    bool launch(std::shared_ptr<ApplicationDelegate> delegate,
                const nlohmann::json& options = nullptr);
    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }

    // What the system hands the application, passed to the delegate.
    bool handleOpenURL(const std::string& url);  // the delegate's answer, false without one
    void receiveLocalNotification(const LocalNotification& notification);
    // The delegate first, then every controller of the key window (roots before children).
    void receiveMemoryWarning();
    void terminate();

    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }

    // Another application takes URLs of the scheme (compared without case); the handler's
    // answer says whether it opened the URL.
    void registerUrlHandler(const std::string& scheme, UrlHandler handler);
    bool canOpenURL(const std::string& url) const;
    // Refused and logged (the scheme only) when no handler takes the scheme.
    bool openURL(const std::string& url);
    // Every URL a handler opened, in order.
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }

    int applicationIconBadgeNumber() const { return badgeNumber_; }
    void setApplicationIconBadgeNumber(int number) { badgeNumber_ = number; }
    // Scheduled notifications that fall due while the application runs are received
    // (receiveLocalNotification), not shown. The scheduler, when one is set, keeps the pending
    // set beyond the process; setting it takes over what an earlier run left pending.
    void scheduleLocalNotification(const LocalNotification& notification);
    void cancelAllLocalNotifications();
    const std::vector<LocalNotification>& scheduledLocalNotifications() const { return scheduled_; }
    void setLocalNotificationScheduler(std::shared_ptr<LocalNotificationScheduler> scheduler);

    // Shown alerts, bottom first; the last one is in front.
    const std::vector<std::shared_ptr<AlertView>>& alerts() const { return alerts_; }
    std::shared_ptr<AlertView> topAlert() const;

    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle style) { statusBarStyle_ = style; }
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden) { statusBarHidden_ = hidden; }
    InterfaceOrientation statusBarOrientation() const { return statusBarOrientation_; }
    void setStatusBarOrientation(InterfaceOrientation orientation) {
        statusBarOrientation_ = orientation;
    }

    // Everything back to a fresh start (test fixtures).
    void reset();

private:
    friend class AlertView;
    friend class Window;
    Application() = default;
    void setKeyWindow(const std::shared_ptr<Window>& window) { keyWindow_ = window; }
    void showAlert(std::shared_ptr<AlertView> alert) { alerts_.push_back(std::move(alert)); }
    void removeAlert(const AlertView& alert);
    const UrlHandler* handlerFor(const std::string& url) const;
    void pendingChanged();
    void armDueTimer();
    void receiveDueLocalNotifications();

    std::shared_ptr<ApplicationDelegate> delegate_;
    std::weak_ptr<Window> keyWindow_;
    std::map<std::string, UrlHandler> urlHandlers_;
    std::vector<std::string> openedURLs_;
    int badgeNumber_ = 0;
    std::vector<LocalNotification> scheduled_;
    std::shared_ptr<LocalNotificationScheduler> scheduler_;
    // Owns the timer of the earliest pending notification; replaced when that changes.
    std::shared_ptr<const char> dueTimerOwner_;
    std::uint64_t dueTimer_ = 0;
    std::vector<std::shared_ptr<AlertView>> alerts_;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    bool statusBarHidden_ = false;
    InterfaceOrientation statusBarOrientation_ = InterfaceOrientation::Portrait;
};

}  // namespace ui
