/*
 * Keeps a spinner's animating and hidden states in step. The view starts hidden; while
 * hidesWhenStopped holds, starting shows it and stopping hides it.
 */
#include "platform/ui/ActivityIndicatorView.h"

namespace ui {

namespace {
double sideFor(ActivityIndicatorViewStyle style) {
    return style == ActivityIndicatorViewStyle::WhiteLarge ? 37 : 20;
}
}  // namespace

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style)
    : View(Rect(0, 0, sideFor(style), sideFor(style))), style_(style) {
    setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // Turning the option off leaves the current visibility as it is.
    if (hides && !animating_) setHidden(true);
}

void ActivityIndicatorView::startAnimating() {
    setDrawn(animating_, true);
    if (hidesWhenStopped_) setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
    setDrawn(animating_, false);
    if (hidesWhenStopped_) setHidden(true);
}

}  // namespace ui
