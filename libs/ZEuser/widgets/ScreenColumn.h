#pragma once

#include <memory>

#include "libs/ZEuser/widgets/AccountLook.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

// The four columns of an account screen's tables: phone or tablet, portrait or not. Pictures
// and fonts take the column of the status bar at a view's creation and keep it when the device
// turns; frames take the column of the view's own size in every layout pass (portrait when the
// width, cut to whole points, is less than the height). Main thread only.
enum class ScreenColumn { PhonePortrait, PhoneLandscape, TabletPortrait, TabletLandscape };

ScreenColumn screenColumn(AccountLook::DeviceClass device, bool portrait);
// The column for looks: the device class and the status bar, read now.
ScreenColumn screenColumnAtCreation();
// The column for frames of a view of this size.
ScreenColumn screenColumnForSize(AccountLook::DeviceClass device, ui::Size size);
AccountLook::DeviceClass deviceClassOf(ScreenColumn column);

// One row of a screen's table: a value per column.
template <typename T>
struct FourColumns {
    T phonePortrait;
    T phoneLandscape;
    T tabletPortrait;
    T tabletLandscape;

    const T& operator[](ScreenColumn column) const {
        switch (column) {
            case ScreenColumn::PhonePortrait:
                return phonePortrait;
            case ScreenColumn::PhoneLandscape:
                return phoneLandscape;
            case ScreenColumn::TabletPortrait:
                return tabletPortrait;
            case ScreenColumn::TabletLandscape:
                break;
        }
        return tabletLandscape;
    }
};

// The picture of the column's name in the column's bundle; empty when the bundle lacks it.
std::shared_ptr<ui::Image> columnPicture(ScreenColumn column,
                                         const FourColumns<const char*>& names);
// The system font of the column's size.
ui::Font columnFont(ScreenColumn column, const FourColumns<double>& sizes);
