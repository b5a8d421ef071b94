/*
 * Runs a tap recogniser's action from a copy, with the recogniser held alive, so the action may
 * detach or replace it.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include "platform/ui/View.h"

namespace ui {

std::shared_ptr<View> TapGestureRecognizer::view() const {
    return view_ ? view_->weak_from_this().lock() : nullptr;
}

void TapGestureRecognizer::recognize() {
    auto keep = weak_from_this().lock();  // the action may detach it
    auto action = action_;
    if (action) action(*this);
}

}  // namespace ui
