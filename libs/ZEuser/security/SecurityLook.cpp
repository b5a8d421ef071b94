/*
 * Computes the shared style values: the column a screen lays out in and draws pictures in, fonts
 * per device class, the field pattern and the recovery button's rise. Every column comes from
 * screenColumn, given a device class and a portrait flag. The rules differ only in where that flag
 * comes from: the view's own size, or the status bar at the time of the call.
 */
#include "libs/ZEuser/security/SecurityLook.h"

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace {

// A phone counts as portrait only when it is strictly taller than wide, so a square size is laid
// out as landscape.
ScreenColumn phoneColumn(ui::Size size) {
    return screenColumn(AccountLook::DeviceClass::Phone, size.width < size.height);
}

ScreenColumn tabletColumn(bool portrait) {
    return screenColumn(AccountLook::DeviceClass::Tablet, portrait);
}

}  // namespace

ScreenColumn SecurityLook::pictureColumn(AccountLook::DeviceClass device) {
    return screenColumn(device, AccountLook::isStatusBarPortrait());
}

ScreenColumn SecurityLook::layoutColumn(LayoutRule rule, AccountLook::DeviceClass device,
                                        ui::Size size) {
    const bool phone = device == AccountLook::DeviceClass::Phone;
    switch (rule) {
        case LayoutRule::DeviceOnly:
            return phone ? ScreenColumn::PhonePortrait : ScreenColumn::TabletPortrait;
        case LayoutRule::PhoneProportions:
            return phone ? phoneColumn(size) : ScreenColumn::TabletPortrait;
        case LayoutRule::Proportions:
            return phone ? phoneColumn(size) : tabletColumn(size.width < size.height);
        case LayoutRule::StatusBar:
            return pictureColumn(device);
        case LayoutRule::TabletStatusBar:
            // TabletStatusBar leaves the switch for the shared return below, which also takes any
            // value outside the listed ones.
            break;
    }
    return phone ? phoneColumn(size) : tabletColumn(AccountLook::isStatusBarPortrait());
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

double SecurityLook::recoveryButtonRise(ScreenColumn column) {
    constexpr double kShortScreenHeight = 480;
    // The main screen's bounds, not the view's, decide the extra gap, and only a height of exactly
    // 480 points gets 40.
    const double tallGap = ui::Screen::main().bounds().height() == kShortScreenHeight ? 40 : 60;
    constexpr FourColumns<double> kRise{50, 52.5, 230, 163};
    // A portrait phone gets its table entry plus 40 on a 480-point screen and plus 60 on any other
    // height; every other column gets its table entry alone.
    return kRise[column] + (column == ScreenColumn::PhonePortrait ? tallGap : 0);
}
