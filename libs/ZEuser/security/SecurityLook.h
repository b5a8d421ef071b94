#pragma once

#include <memory>
#include <optional>

#include "libs/ZEuser/widgets/AccountLook.h"
#include "libs/ZEuser/widgets/ScreenColumn.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace ui {
class View;
}

// The style table of the security and recovery screens: what several screens share, in one
// place. A screen's own sizes stay in a table next to its layout code. Main thread only.
class SecurityLook {
public:
    // How a screen picks its layout column from its own size.
    enum class LayoutRule {
        DeviceOnly,        // phone tall, tablet portrait, whatever the size
        PhoneProportions,  // a phone is tall when W < H; a tablet has one layout (portrait)
        Proportions,       // both device classes by W < H
        TabletStatusBar,   // a phone by W < H; a tablet by the status-bar orientation now
        StatusBar,         // both device classes by the status-bar orientation now
    };

    static ScreenColumn pictureColumn(AccountLook::DeviceClass device);
    static ScreenColumn layoutColumn(LayoutRule rule, AccountLook::DeviceClass device,
                                     ui::Size size);

    static ui::Color background() { return ui::Color::rgb255(236, 236, 236); }
    static ui::Color captionGrey() { return ui::Color::rgb255(50, 50, 50); }

    // The y just under the view, plus the gap (negative overlaps).
    static double below(const ui::View& view, double gap);

    static constexpr FourColumns<const char*> kFieldBackground{"inputBg.png", "8.png", "6.png",
                                                               "ipadwinput.png"};
    // The blue confirm button.
    static constexpr FourColumns<const char*> kConfirmButton{"confirmBtn2.png", "10.png", "4.png",
                                                             "ipadwblue.png"};
    // The red bind button.
    static constexpr FourColumns<const char*> kBindButton{"registerBtn2.png", "5.png", "5.png",
                                                          "ipadwred.png"};
    static constexpr FourColumns<double> kBarHeight{62, 50, 100, 100};
    // The form's column, centred: its left edge is (W - width) / 2 cut to a whole point.
    static constexpr FourColumns<double> kColumnWidth{255, 349, 591.5, 784};
    static constexpr FourColumns<ui::Size> kFieldSize{
        {255, 50}, {349, 43}, {591.5, 79.5}, {784, 80}};
    // The action button at the foot of a form, H - rise from the top.
    static constexpr FourColumns<ui::Size> kButtonSize{
        {255, 50}, {349.5, 37}, {591.5, 79.5}, {784, 80}};
    static constexpr FourColumns<double> kButtonRise{100.5, 52.5, 229.5, 163};

    // A system font size per device class.
    struct FontSizes {
        double phone;
        double tablet;
    };
    static ui::Font font(AccountLook::DeviceClass device, FontSizes sizes);

    static constexpr FontSizes kFieldFont{13, 24};

    // What the entry reset of a phone form paints behind its fields, whatever the orientation.
    static ui::Color fieldPattern(AccountLook::DeviceClass device);
    // How far above the foot the recovery forms stand their button: a tall phone keeps less
    // room on the 480-point screen.
    static double recoveryButtonRise(ScreenColumn column);
    static constexpr FontSizes kButtonFont{18, 28};
};
