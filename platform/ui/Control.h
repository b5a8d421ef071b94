#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace ui {

enum class ControlEvent { TouchUpInside, EditingDidBegin, EditingChanged, EditingDidEnd };

// The state a look is chosen for; a look not set for a state falls back to Normal.
enum class ControlState { Normal, Disabled };

// A view that turns touches into events for its actions. Each action is registered under an
// owner token (the object that added it, usually `this`), so the owner can take its actions
// away again. Actions run in the order they were added.
class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;

    using View::View;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    ControlState state() const;

    void addTarget(const void* owner, Action action, ControlEvent event);
    // Removes every action of the owner for the event.
    void removeTarget(const void* owner, ControlEvent event);
    std::size_t actionCount(ControlEvent event) const;
    void sendActionsForControlEvents(ControlEvent event);

    // A tap that reached this enabled control. A plain control sends touch-up-inside.
    virtual void tapped();
    // The same tap with where it landed, in this control's coordinates; a control that cares
    // not where it was tapped leaves it to tapped().
    virtual void tappedAt(Point /*pointInControl*/) { tapped(); }

protected:
    // After the enabled state changed.
    virtual void stateChanged() {}

private:
    struct Target {
        const void* owner;
        Action action;
        ControlEvent event;
    };
    std::vector<Target> targets_;
    bool enabled_ = true;
};

}  // namespace ui
