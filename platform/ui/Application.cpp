/*
 * Holds the process's application state. It forwards launch, URL, notification, memory and
 * termination events to the delegate, keeps URL handlers by lowercase scheme, the stack of shown
 * alerts and the pending local notifications. Each change to the pending list is mirrored to the
 * optional scheduler, and one main run loop timer stays armed for the earliest fire date. When it
 * fires, the due notifications are removed and then delivered. reset returns this state to its
 * defaults and cancels the timer.
 */
#include "platform/ui/Application.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

std::optional<std::string> schemeOf(const std::string& url) {
    const auto colon = url.find(':');
    // No colon, or one at the start, gives no scheme: "Mailto:x" gives "mailto", ":x" gives none.
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    return ns::Text::lowercased(url.substr(0, colon));
}

void warnControllers(const std::shared_ptr<ViewController>& controller) {
    if (!controller) return;
    controller->didReceiveMemoryWarning();
    // Depth first through children, then the presented controller, so each controller reachable
    // from the root hears the warning.
    for (const auto& child : controller->childViewControllers()) warnControllers(child);
    warnControllers(controller->presentedViewController());
}

}  // namespace

Application& Application::shared() {
    static Application application;
    return application;
}

bool Application::launch(std::shared_ptr<ApplicationDelegate> delegate,
                         const nlohmann::json& options) {
    delegate_ = std::move(delegate);
    return delegate_ ? delegate_->applicationDidFinishLaunchingWithOptions(*this, options) : false;
}

bool Application::handleOpenURL(const std::string& url) {
    // The copy keeps the delegate alive if the call replaces delegate_.
    auto delegate = delegate_;
    return delegate ? delegate->applicationHandleOpenURL(*this, url) : false;
}

void Application::receiveLocalNotification(const LocalNotification& notification) {
    if (auto delegate = delegate_)
        delegate->applicationDidReceiveLocalNotification(*this, notification);
}

void Application::receiveMemoryWarning() {
    if (auto delegate = delegate_) delegate->applicationDidReceiveMemoryWarning(*this);
    // The delegate hears first, then the controllers, then observers of the notification.
    if (auto window = keyWindow()) warnControllers(window->rootViewController());
    ns::NotificationCenter::defaultCenter().post(kDidReceiveMemoryWarningNotification);
}

void Application::terminate() {
    if (auto delegate = delegate_) delegate->applicationWillTerminate(*this);
}

void Application::registerUrlHandler(const std::string& scheme, UrlHandler handler) {
    urlHandlers_[ns::Text::lowercased(scheme)] = std::move(handler);
}

const Application::UrlHandler* Application::handlerFor(const std::string& url) const {
    auto scheme = schemeOf(url);
    if (!scheme) return nullptr;
    // Schemes are stored lowercase by registerUrlHandler and looked up lowercase, so matching
    // ignores case.
    auto found = urlHandlers_.find(*scheme);
    return found == urlHandlers_.end() ? nullptr : &found->second;
}

bool Application::canOpenURL(const std::string& url) const {
    return handlerFor(url) != nullptr;
}

bool Application::openURL(const std::string& url) {
    const UrlHandler* handler = handlerFor(url);
    if (!handler) {
        ns::log("application: nothing opens URLs of the scheme \"" + schemeOf(url).value_or("") +
                "\"");
        return false;
    }
    auto open = *handler;  // the handler may register others meanwhile
    // A handler that declines leaves openedURLs_ unchanged.
    if (!open(url)) return false;
    openedURLs_.push_back(url);
    return true;
}

void Application::scheduleLocalNotification(const LocalNotification& notification) {
    scheduled_.push_back(notification);
    pendingChanged();
}

void Application::cancelAllLocalNotifications() {
    scheduled_.clear();
    pendingChanged();
}

void Application::setLocalNotificationScheduler(std::shared_ptr<LocalNotificationScheduler> scheduler) {
    scheduler_ = std::move(scheduler);
    // A new scheduler replaces the list with what it already holds; removing the scheduler empties
    // the list.
    scheduled_ = scheduler_ ? scheduler_->pending() : std::vector<LocalNotification>{};
    armDueTimer();
}

void Application::pendingChanged() {
    if (scheduler_) scheduler_->keep(scheduled_);
    armDueTimer();
}

void Application::armDueTimer() {
    auto& loop = ns::RunLoop::main();
    // A non-null dueTimerOwner_ marks that dueTimer_ holds a timer to cancel.
    if (dueTimerOwner_) loop.cancelTimer(dueTimer_);
    dueTimerOwner_.reset();
    if (scheduled_.empty()) return;
    // Only the earliest fire date is armed; later ones are armed again after it fires.
    const auto earliest = std::ranges::min(scheduled_, {}, &LocalNotification::fireDate).fireDate;
    dueTimerOwner_ = std::make_shared<const char>();
    // A fire date already past gives 0, so it fires on the next turn: fire date 100 at now 130
    // gives 0.
    const double delay = std::max(0.0, earliest - loop.clock().secondsSince1970());
    dueTimer_ = loop.addTimer(dueTimerOwner_, delay, [this] { receiveDueLocalNotifications(); });
}

void Application::receiveDueLocalNotifications() {
    const double now = ns::RunLoop::main().clock().secondsSince1970();
    std::vector<LocalNotification> due;
    // Due notifications are removed and the scheduler updated before any is delivered, so a
    // delegate that schedules or cancels works on the remaining list, and each notification is
    // delivered once.
    std::erase_if(scheduled_, [&](const LocalNotification& notification) {
        // A notification whose fire date is exactly now is due.
        if (notification.fireDate > now) return false;
        due.push_back(notification);
        return true;
    });
    pendingChanged();
    for (const auto& notification : due) receiveLocalNotification(notification);
}

std::shared_ptr<AlertView> Application::topAlert() const {
    return alerts_.empty() ? nullptr : alerts_.back();
}

void Application::removeAlert(const AlertView& alert) {
    // Removes every entry for the alert, wherever it stands in the stack, not only the top one.
    std::erase_if(alerts_, [&](const auto& shown) { return shown.get() == &alert; });
}

void Application::reset() {
    delegate_.reset();
    keyWindow_.reset();
    urlHandlers_.clear();
    openedURLs_.clear();
    badgeNumber_ = 0;
    scheduled_.clear();
    scheduler_.reset();
    if (dueTimerOwner_) ns::RunLoop::main().cancelTimer(dueTimer_);
    dueTimerOwner_.reset();
    alerts_.clear();
    statusBarStyle_ = StatusBarStyle::Default;
    statusBarHidden_ = false;
    statusBarOrientation_ = InterfaceOrientation::Portrait;
}

}  // namespace ui
