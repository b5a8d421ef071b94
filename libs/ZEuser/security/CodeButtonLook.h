#pragma once

#include "libs/ZEuser/security/SecurityLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"

// The get-code button of the two SMS-code screens: its picture, its title's look, and where it
// stands against the phone field (inside its right end, or under it, flush right). The button
// itself is made by the screen's view. Class-level operations only; main thread only.
class CodeButtonLook {
public:
    enum class Place { InsideField, UnderField };

    struct Placement {
        Place place;
        double rightInset;  // its x is the field's right edge less this
        double gap;         // inside: under the field's top; under: under the field's bottom
        ui::Size size;
    };

    static constexpr FourColumns<const char*> kBackground{"getCode.png", "getCode.png",
                                                          "getCode_iPad.png", "getCode_iPad.png"};

    // The title right-aligned in the font.
    static void styleTitle(ui::Button& button, const ui::Font& font);
    static ui::Rect frame(const Placement& placement, const ui::Rect& phoneField);
};
