#pragma once

#include <memory>
#include <string_view>

#include "platform/foundation/Clock.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ScrollView.h"

namespace ui {
class BarButtonItem;
class TextField;
class View;
}  // namespace ui

namespace testing_support {

// Acts as the player on the UI model: taps, typing, alert buttons, drags, waiting. Taps go
// through hit-testing, so a hidden, transparent or covered view is not reached. Each tap
// answers the view it landed on (empty when none). Every step first runs the pending layout
// pass: the player acts on what the screen shows, which the phone has laid out by then.
class Player {
public:
    explicit Player(std::shared_ptr<ns::ManualClock> clock) : clock_(std::move(clock)) {}

    // A point of the key window (a test failure without one).
    std::shared_ptr<ui::View> tapAt(ui::Point pointInKeyWindow);
    // A point of a tree's root, window or not.
    std::shared_ptr<ui::View> tapAt(ui::View& root, ui::Point pointInRoot);
    // The middle of the view, in its tree: whatever lies on top there takes the tap.
    std::shared_ptr<ui::View> tap(ui::View& view);

    // Keyboard input at the end of the field's text. The field takes the keyboard first when it
    // has not; false when it refuses or when the delegate refused any input. `type` asks the
    // delegate once per character, `paste` once for the whole text.
    bool type(ui::TextField& field, std::string_view text);
    bool paste(ui::TextField& field, std::string_view text);
    bool deleteBackward(ui::TextField& field, int times = 1);
    bool pressReturn(ui::TextField& field);

    // A button of the alert in front; a test failure when there is no such alert or button.
    bool pressAlertButton(std::string_view title);

    void press(ui::BarButtonItem& item);
    void drag(ui::ScrollView& scrollView, ui::Point offset, ui::Deceleration deceleration);

    void advance(double seconds);

private:
    static bool focus(ui::TextField& field);
    std::shared_ptr<ns::ManualClock> clock_;
};

}  // namespace testing_support
