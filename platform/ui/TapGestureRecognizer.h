#pragma once

#include <functional>
#include <memory>

namespace ui {

class View;

// A single-tap recogniser. Attached to a view (which owns it), it takes the taps that land on
// that view or below it, unless a control or a nearer recogniser takes them first.
class TapGestureRecognizer : public std::enable_shared_from_this<TapGestureRecognizer> {
public:
    using Action = std::function<void(TapGestureRecognizer& recognizer)>;

    explicit TapGestureRecognizer(Action action) : action_(std::move(action)) {}

    std::shared_ptr<View> view() const;
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Runs the action for a recognised tap.
    void recognize();

private:
    friend class View;
    Action action_;
    bool enabled_ = true;
    View* view_ = nullptr;  // cleared by the view
};

}  // namespace ui
