#include "libs/ZEuser/security/SecurityLook.h"

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace {

SecurityColumn phoneColumn(ui::Size size) {
    return size.width < size.height ? SecurityColumn::PhoneTall : SecurityColumn::PhoneWide;
}

SecurityColumn tabletColumn(bool portrait) {
    return portrait ? SecurityColumn::TabletPortrait : SecurityColumn::TabletLandscape;
}

}  // namespace

SecurityColumn SecurityLook::pictureColumn(AccountLook::DeviceClass device) {
    const bool portrait = AccountLook::isStatusBarPortrait();
    if (device == AccountLook::DeviceClass::Phone) {
        return portrait ? SecurityColumn::PhoneTall : SecurityColumn::PhoneWide;
    }
    return tabletColumn(portrait);
}

SecurityColumn SecurityLook::layoutColumn(LayoutRule rule, AccountLook::DeviceClass device,
                                          ui::Size size) {
    const bool phone = device == AccountLook::DeviceClass::Phone;
    switch (rule) {
        case LayoutRule::DeviceOnly:
            return phone ? SecurityColumn::PhoneTall : SecurityColumn::TabletPortrait;
        case LayoutRule::PhoneProportions:
            return phone ? phoneColumn(size) : SecurityColumn::TabletPortrait;
        case LayoutRule::Proportions:
            return phone ? phoneColumn(size) : tabletColumn(size.width < size.height);
        case LayoutRule::StatusBar:
            return pictureColumn(device);
        case LayoutRule::TabletStatusBar:
            break;
    }
    return phone ? phoneColumn(size) : tabletColumn(AccountLook::isStatusBarPortrait());
}

AccountLook::DeviceClass SecurityLook::deviceOf(SecurityColumn column) {
    return column == SecurityColumn::PhoneTall || column == SecurityColumn::PhoneWide
               ? AccountLook::DeviceClass::Phone
               : AccountLook::DeviceClass::Tablet;
}

std::shared_ptr<ui::Image> SecurityLook::picture(const ByColumn<const char*>& names,
                                                 SecurityColumn column) {
    return AccountLook::picture(deviceOf(column), names[column], names[column]);
}

double SecurityLook::below(const ui::View& view, double gap) {
    return view.frame().maxY() + gap;
}

ui::Font SecurityLook::font(AccountLook::DeviceClass device, FontSizes sizes) {
    return AccountLook::systemFont(device, sizes.phone, sizes.tablet);
}

ui::Color SecurityLook::fieldPattern(AccountLook::DeviceClass device) {
    return ui::Color::patternImage(AccountLook::picture(device, "inputBg.png", "6.png"));
}

double SecurityLook::recoveryButtonRise(SecurityColumn column) {
    constexpr double kShortScreenHeight = 480;
    const double tallGap = ui::Screen::main().bounds().height() == kShortScreenHeight ? 40 : 60;
    constexpr ByColumn<double> kRise{50, 52.5, 230, 163};
    return kRise[column] + (column == SecurityColumn::PhoneTall ? tallGap : 0);
}
