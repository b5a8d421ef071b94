/*
 * Small look choices for the account views, each read from the platform at the moment it is
 * called: the device class from the interface idiom, portrait from the status bar, pictures from
 * one of two bundles, and the system version from UserInfo.
 */
#include "libs/ZEuser/widgets/AccountLook.h"

#include "libs/ZEuser/UserInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"

AccountLook::DeviceClass AccountLook::deviceClass() {
    return ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Phone
               ? DeviceClass::Phone
               : DeviceClass::Tablet;
}

bool AccountLook::isStatusBarPortrait() {
    return ui::Application::shared().statusBarOrientation() == ui::InterfaceOrientation::Portrait;
}

std::shared_ptr<ui::Image> AccountLook::picture(DeviceClass device, const std::string& phoneName,
                                                const std::string& tabletName) {
    // The other class's name is never read, so it may be anything.
    return ui::Image::named(device == DeviceClass::Phone ? "ZE_userImg.bundle/" + phoneName
                                                         : "ZE_userImg_iPad.bundle/" + tabletName);
}

ui::Font AccountLook::systemFont(DeviceClass device, double phoneSize, double tabletSize) {
    return ui::Font::systemFont(byDeviceClass(device, phoneSize, tabletSize));
}

ui::Size AccountLook::halfSize(const std::shared_ptr<ui::Image>& image) {
    const ui::Size size = ui::Image::sizeOf(image);
    // A 57 x 45 picture gives 28.5 x 22.5, truncated to 28 x 22.
    return ui::truncated(ui::Size{size.width * 0.5, size.height * 0.5});
}

bool AccountLook::isSystem7OrLater() {
    const std::string initial = UserInfo::systemVersionInitial();
    // An empty version counts as earlier than 7, as does any first character outside 7 to 9.
    return !initial.empty() && initial[0] >= '7' && initial[0] <= '9';
}
