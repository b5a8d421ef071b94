#pragma once

#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace ui {
class Font;
}

// How the account widgets and screens choose their looks. Pictures and fonts are chosen once,
// when a view is created, by device class (interface idiom 0 is a phone, anything else a
// tablet) and by the status-bar orientation, of which only portrait (1) counts as portrait;
// upside-down takes the landscape choice. Class-level operations only. Main thread only.
class AccountLook {
public:
    enum class DeviceClass { Phone, Tablet };

    static DeviceClass deviceClass();
    static bool isStatusBarPortrait();

    template <typename T>
    static const T& byDeviceClass(DeviceClass device, const T& phone, const T& tablet) {
        return device == DeviceClass::Phone ? phone : tablet;
    }

    // "ZE_userImg.bundle/<phoneName>" on a phone, "ZE_userImg_iPad.bundle/<tabletName>" on a
    // tablet; empty when the bundle lacks it.
    static std::shared_ptr<ui::Image> picture(DeviceClass device, const std::string& phoneName,
                                              const std::string& tabletName);
    static ui::Font systemFont(DeviceClass device, double phoneSize, double tabletSize);

    // Pictures are drawn at half their size in points, each side truncated toward zero.
    static ui::Size halfSize(const std::shared_ptr<ui::Image>& image);

    // Only the first character of the system version is read, as a whole number, so "10.0"
    // counts as earlier than 7.
    static bool isSystem7OrLater();
};
