#pragma once

#include <optional>

#include "platform/desktop/DisplayMapping.h"
#include "platform/desktop/Options.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/InterfaceOrientation.h"

namespace desktop {

// The device the desktop window plays: its screen in points (portrait, as the phone reports
// it), how many pixels a point takes, and how it is held (landscape right, as the game runs).
class DeviceProfile {
public:
    static constexpr double kStatusBarHeight = 20;

    // A phone of 320 x 480 points at 2 pixels per point, or a tablet of 768 x 1024 at 1,
    // unless a scale is given.
    static DeviceProfile forDevice(DeviceClass device, std::optional<int> scale = std::nullopt);

    ui::Size screenSize() const { return screenSize_; }
    int scale() const { return scale_; }
    ui::InterfaceOrientation orientation() const { return ui::InterfaceOrientation::LandscapeRight; }
    DisplayMapping mapping() const { return DisplayMapping(screenSize_, orientation()); }
    // The desktop window's size in pixels.
    ui::Size windowPixels() const;

    // Tells the UI model: the screen's bounds, scale and application frame, the device class
    // and model, and the status bar's orientation and visibility (hidden when the bundle's
    // Info.plist says "UIStatusBarHidden").
    void apply() const;

    // The application frame: the screen less the status bar, which runs along the top edge
    // of the device as held.
    ui::Rect applicationFrame(bool statusBarHidden) const;

private:
    DeviceProfile(DeviceClass device, ui::Size screenSize, int scale)
        : device_(device), screenSize_(screenSize), scale_(scale) {}

    DeviceClass device_;
    ui::Size screenSize_;
    int scale_;
};

}  // namespace desktop
