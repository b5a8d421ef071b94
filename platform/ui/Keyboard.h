#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Geometry.h"

namespace ui {

class TextField;
class View;

// The on-screen keyboard: up while a text field is the first responder. It posts will-show on
// the default centre each time a field begins editing (also when the keyboard moves from one
// field to the next) and will-hide when the last field resigns, each with the keyboard's end
// frame in userInfo. A field that leaves its window gives the keyboard up on its way out.
// Main thread only; lives for the process.
class Keyboard {
public:
    static constexpr const char* kWillShowNotification = "UIKeyboardWillShowNotification";
    static constexpr const char* kWillHideNotification = "UIKeyboardWillHideNotification";
    static constexpr const char* kFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";

    static Keyboard& shared();

    std::shared_ptr<TextField> firstResponder() const;
    bool isShown() const { return responder_ != nullptr; }

    // Where the keyboard rests when shown, in the screen's space turned to the status bar's
    // orientation: along the bottom edge, 216 points high on a phone in portrait, 162 in
    // landscape, 264 and 352 on a tablet.
    Rect frame() const;
    // The end frame a keyboard notification carries.
    static std::optional<Rect> endFrame(const ns::Notification& notification);

    // The first responder, when it is the view or lies inside it, resigns without being asked
    // whether it may: the view is leaving the window (removed, moved away or hidden).
    void resignInside(const View& leaving);

    // Drops the first responder without telling anyone (test fixtures).
    void reset();

private:
    friend class TextField;
    Keyboard() = default;
    void fieldBeganEditing(const std::shared_ptr<TextField>& field);
    void forget(const TextField& field);
    void announceShow() const;
    void announceHide() const;
    void announce(const char* name) const;

    std::weak_ptr<TextField> firstResponder_;
    const TextField* responder_ = nullptr;  // identity, still valid while the field is destroyed
};

}  // namespace ui
