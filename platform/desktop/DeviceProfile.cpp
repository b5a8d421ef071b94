/*
 * Turns the chosen device class into a screen size, scale and orientation and writes them into the
 * UI model's Screen, Device and Application singletons. applicationFrame uses DisplayMapping to
 * find which edge of the portrait screen is the held device's top edge.
 */
#include "platform/desktop/DeviceProfile.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"

namespace desktop {

DeviceProfile DeviceProfile::forDevice(DeviceClass device, std::optional<int> scale) {
    // Only the tablet class gets the tablet size; any other class gets the phone's.
    if (device == DeviceClass::Tablet) return DeviceProfile(device, {768, 1024}, scale.value_or(1));
    return DeviceProfile(device, {320, 480}, scale.value_or(2));
}

ui::Size DeviceProfile::windowPixels() const {
    const auto display = mapping().displaySize();
    // A phone at scale 2 held landscape right shows 480 x 320 display points, so its window is 960
    // x 640 pixels.
    return {display.width * scale_, display.height * scale_};
}

ui::Rect DeviceProfile::applicationFrame(bool statusBarHidden) const {
    const ui::Rect bounds(0, 0, screenSize_.width, screenSize_.height);
    if (statusBarHidden) return bounds;
    const auto mapping = this->mapping();
    // For the phone, the bar's display rectangle (0,0,480,20) maps back to screen (300,0,20,480).
    const auto bar = mapping.toScreen(ui::Rect(0, 0, mapping.displaySize().width, kStatusBarHeight));
    // Each test finds the screen edge the bar lies along and keeps the rest; in the phone example
    // minX is 300 > 0, so the frame is (0,0,300,480).
    if (bar.minX() > bounds.minX()) return ui::Rect(0, 0, bar.minX(), bounds.height());
    if (bar.maxX() < bounds.maxX()) return ui::Rect(bar.maxX(), 0, bounds.width() - bar.maxX(), bounds.height());
    if (bar.minY() > bounds.minY()) return ui::Rect(0, 0, bounds.width(), bar.minY());
    return ui::Rect(0, bar.maxY(), bounds.width(), bounds.height() - bar.maxY());
}

void DeviceProfile::apply() const {
    const bool statusBarHidden =
        ns::Bundle::main().objectForInfoDictionaryKey("UIStatusBarHidden") == nlohmann::json(true);
    auto& screen = ui::Screen::main();
    screen.setBounds(ui::Rect(0, 0, screenSize_.width, screenSize_.height));
    screen.setScale(scale_);
    screen.setApplicationFrame(applicationFrame(statusBarHidden));

    auto& current = ui::Device::current();
    const bool tablet = device_ == DeviceClass::Tablet;
    current.setUserInterfaceIdiom(tablet ? ui::UserInterfaceIdiom::Pad : ui::UserInterfaceIdiom::Phone);
    current.setModel(tablet ? "iPad" : "iPhone");

    auto& application = ui::Application::shared();
    application.setStatusBarOrientation(orientation());
    application.setStatusBarHidden(statusBarHidden);
}

}  // namespace desktop
