/*
 * Keeps a control's enabled flag and its actions, each tagged with an owner and an event, and
 * fires the matching actions on demand; a tap becomes touch-up-inside.
 */
#include "platform/ui/Control.h"

#include <algorithm>

namespace ui {

void Control::setEnabled(bool enabled) {
    // An unchanged state neither redraws nor notifies subclasses.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    noteDrawingChange();
    stateChanged();
}

ControlState Control::state() const {
    return enabled_ ? ControlState::Normal : ControlState::Disabled;
}

void Control::addTarget(const void* owner, Action action, ControlEvent event) {
    // Empty actions are dropped, so actionCount counts only callable ones.
    if (!action) return;
    targets_.push_back(Target{owner, std::move(action), event});
}

void Control::removeTarget(const void* owner, ControlEvent event) {
    std::erase_if(targets_, [&](const Target& target) {
        return target.owner == owner && target.event == event;
    });
}

std::size_t Control::actionCount(ControlEvent event) const {
    return static_cast<std::size_t>(
        std::count_if(targets_.begin(), targets_.end(),
                      [&](const Target& target) { return target.event == event; }));
}

void Control::sendActionsForControlEvents(ControlEvent event) {
    auto keep = weak_from_this().lock();  // an action may drop the screen holding this control
    // The matching actions are copied first, so an action that adds or removes targets does not
    // disturb the loop.
    std::vector<Action> actions;
    for (const auto& target : targets_) {
        if (target.event == event) actions.push_back(target.action);
    }
    for (auto& action : actions) action(*this);
}

void Control::tapped() {
    sendActionsForControlEvents(ControlEvent::TouchUpInside);
}

}  // namespace ui
