#pragma once

#include <vector>

#include "platform/ui/LocalNotification.h"

namespace ui {

// Where scheduled local notifications go beyond the process: the system that shows them when
// they fall due while the application is not running. The application tells it the whole
// pending set after every change. Main thread only.
class LocalNotificationScheduler {
public:
    virtual ~LocalNotificationScheduler() = default;

    // What an earlier run left pending.
    virtual std::vector<LocalNotification> pending() const = 0;
    // Replaces everything pending with these; none cancels all.
    virtual void keep(const std::vector<LocalNotification>& pending) = 0;
};

}  // namespace ui
