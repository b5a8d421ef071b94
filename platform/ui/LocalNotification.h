#pragma once

#include <optional>
#include <string>

namespace ui {

// A notification the application leaves with the system, to be shown at a later date.
struct LocalNotification {
    static constexpr const char* kDefaultSoundName = "UILocalNotificationDefaultSoundName";

    double fireDate = 0;                    // seconds since 1970
    std::optional<std::string> timeZone{};  // the zone the date is read in; none: absolute time
    std::optional<std::string> alertBody{};
    bool hasAction = true;
    std::optional<std::string> alertAction{};
    std::optional<std::string> soundName{};
    int applicationIconBadgeNumber = 0;

    friend bool operator==(const LocalNotification&, const LocalNotification&) = default;
};

}  // namespace ui
