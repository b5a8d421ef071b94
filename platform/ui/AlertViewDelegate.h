#pragma once

namespace ui {

class AlertView;

// Told when the player pressed a button of an alert and when the alert has gone; both
// optional.
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView&, int /*buttonIndex*/) {}
    virtual void alertViewDidDismissWithButtonIndex(AlertView&, int /*buttonIndex*/) {}
};

}  // namespace ui
