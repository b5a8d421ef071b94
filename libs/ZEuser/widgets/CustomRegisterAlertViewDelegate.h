#pragma once

// Told by the account prompt that the player confirmed a message with "确 定". Optional:
// the default does nothing. The prompt does not own its delegate.
class CustomRegisterAlertViewDelegate {
public:
    virtual ~CustomRegisterAlertViewDelegate() = default;

    virtual void backToClick() {}
};
