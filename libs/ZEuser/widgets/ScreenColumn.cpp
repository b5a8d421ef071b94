/*
 * Maps a device class and an orientation onto one of four columns, and picks a picture or font for
 * a column out of a FourColumns table.
 */
#include "libs/ZEuser/widgets/ScreenColumn.h"

ScreenColumn screenColumn(AccountLook::DeviceClass device, bool portrait) {
    if (device == AccountLook::DeviceClass::Phone) {
        return portrait ? ScreenColumn::PhonePortrait : ScreenColumn::PhoneLandscape;
    }
    return portrait ? ScreenColumn::TabletPortrait : ScreenColumn::TabletLandscape;
}

ScreenColumn screenColumnAtCreation() {
    return screenColumn(AccountLook::deviceClass(), AccountLook::isStatusBarPortrait());
}

ScreenColumn screenColumnForSize(AccountLook::DeviceClass device, ui::Size size) {
    // Both sides are cut to whole points before comparing, so a square or nearly square view
    // counts as landscape: 768.6 by 768.9 gives 768 < 768, false.
    return screenColumn(device, ui::truncated(size.width) < ui::truncated(size.height));
}

AccountLook::DeviceClass deviceClassOf(ScreenColumn column) {
    return column == ScreenColumn::PhonePortrait || column == ScreenColumn::PhoneLandscape
               ? AccountLook::DeviceClass::Phone
               : AccountLook::DeviceClass::Tablet;
}

std::shared_ptr<ui::Image> columnPicture(ScreenColumn column,
                                         const FourColumns<const char*>& names) {
    // The bundle searched follows the column's device class, so both phone columns read the phone
    // bundle.
    return AccountLook::picture(deviceClassOf(column), names[column], names[column]);
}

ui::Font columnFont(ScreenColumn column, const FourColumns<double>& sizes) {
    return ui::Font::systemFont(sizes[column]);
}
