/*
 * Routes one tap through a view tree after its pending layout. It hit-tests, then offers the tap,
 * in order, to an enabled control that was hit, the nearest enabled recogniser up the chain, or
 * the hit view's `touchesBegan`.
 */
#include "platform/ui/TouchDispatcher.h"

#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace ui {

namespace {

// Walks from the hit view up through its superviews and returns the first enabled recogniser met,
// in each view's attachment order.
std::shared_ptr<TapGestureRecognizer> nearestRecognizer(const std::shared_ptr<View>& hit) {
    for (auto view = hit; view; view = view->superview()) {
        for (const auto& recognizer : view->gestureRecognizers()) {
            if (recognizer->isEnabled()) return recognizer;
        }
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<View> TouchDispatcher::deliverTap(View& root, Point point) {
    if (!Application::shared().alerts().empty()) return nullptr;  // alerts are modal
    auto keepRoot = root.weak_from_this().lock();
    root.layoutIfNeeded();
    auto hit = root.hitTest(point);
    if (!hit) return nullptr;
    if (auto control = std::dynamic_pointer_cast<Control>(hit); control && control->isEnabled()) {
        // The control receives the point converted from the root's coordinates into its own.
        control->tappedAt(control->convertPointFromView(point, &root));
    } else if (auto recognizer = nearestRecognizer(hit)) {
        recognizer->recognize();
    } else {
        hit->touchesBegan(Touch(hit, keepRoot, point));
    }
    return hit;
}

}  // namespace ui
