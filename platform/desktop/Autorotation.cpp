/*
 * Imitates phone autorotation by giving each window subview the rotation for the status bar's
 * orientation, swapped bounds and the window's centre. apply first checks that the root controller
 * is loaded and autorotates, that its mask includes the orientation, and that its view is a direct
 * subview of the window. It then turns every subview whose transform differs.
 */
#include "platform/desktop/Autorotation.h"

#include <numbers>

#include "platform/ui/Application.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace desktop {

namespace {

unsigned maskOf(ui::InterfaceOrientation orientation) {
    // Bit positions follow the enum's underlying values, so an orientation with value 2 tests mask
    // bit 4.
    return 1u << static_cast<unsigned>(orientation);
}

}  // namespace

double Autorotation::turnFor(ui::InterfaceOrientation orientation) {
    switch (orientation) {
        case ui::InterfaceOrientation::Portrait: return 0;
        case ui::InterfaceOrientation::PortraitUpsideDown: return std::numbers::pi;
        case ui::InterfaceOrientation::LandscapeRight: return std::numbers::pi / 2;
        case ui::InterfaceOrientation::LandscapeLeft: return -std::numbers::pi / 2;
    }
    // Reached only for a value outside the four named orientations.
    return 0;
}

void Autorotation::apply(ui::Window& window) {
    auto root = window.rootViewController();
    if (!root || !root->isViewLoaded() || !root->shouldAutorotate()) return;
    const auto orientation = ui::Application::shared().statusBarOrientation();
    if ((root->supportedInterfaceOrientations() & maskOf(orientation)) == 0) return;
    auto view = root->view();
    if (view->superview().get() != &window) return;
    const auto turn = orientation == ui::InterfaceOrientation::Portrait
                          ? ui::Transform::identity()
                          : ui::Transform::rotation(turnFor(orientation));
    const ui::Size screen = window.bounds().size;
    // On a 320×480 window in landscape, the turned views get 480×320 bounds.
    const ui::Size upright = ui::isLandscape(orientation) ? ui::Size{screen.height, screen.width} : screen;
    for (const auto& shown : window.subviews()) {
        // Views already carrying the turn are skipped, so repeated calls do not reset their bounds
        // and centre.
        if (shown->transform() == turn) continue;
        shown->setTransform(turn);
        shown->setBounds(ui::Rect(ui::Point{}, upright));
        shown->setCenter(window.bounds().center());
    }
}

}  // namespace desktop
