#pragma once

#include <functional>
#include <optional>
#include <string>

namespace desktop {

// What the desktop's notification service is asked to show.
struct DesktopNotification {
    std::string summary;                    // the application's name, as the phone shows it
    std::string body;
    std::optional<std::string> actionText;  // the button that starts the game; none: no button
    bool defaultSound = false;
};

enum class NotificationEnd { ActionInvoked, Closed, Failed };

// The desktop's notification service. Main thread only.
class NotificationService {
public:
    virtual ~NotificationService() = default;
    // Shows the notification; `ended` runs once, later, with what became of it.
    virtual void show(const DesktopNotification& notification, std::function<void(NotificationEnd)> ended) = 0;
};

}  // namespace desktop
