/*
 * Builds toolbar items, including the blank flexible space, and runs an item's action when it is
 * pressed.
 */
#include "platform/ui/BarButtonItem.h"

namespace ui {

BarButtonItem::BarButtonItem(std::string title, BarButtonItemStyle style, Action action)
    : title_(std::move(title)), style_(style), action_(std::move(action)) {}

std::shared_ptr<BarButtonItem> BarButtonItem::flexibleSpace() {
    auto space = std::make_shared<BarButtonItem>("", BarButtonItemStyle::Plain, nullptr);
    space->flexibleSpace_ = true;
    return space;
}

void BarButtonItem::press() {
    if (!enabled_ || !action_) return;
    // Holds the item and a copy of its action for the call, so an action that releases the item
    // still runs to its end.
    auto keep = weak_from_this().lock();
    auto action = action_;
    action(*this);
}

}  // namespace ui
