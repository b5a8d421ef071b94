#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ui/Geometry.h"

namespace ui {
class ScrollView;
class View;
}  // namespace ui

namespace desktop {

// The desktop mouse as the player's finger on the native views, and its wheel.
//
// A press that is let go within a small slop of where it went down taps there, as the model
// taps (TouchDispatcher). Once the pointer moves further it drags the innermost scroll view
// under the press that scrolls along the movement, else the innermost one that scrolls at all,
// and never taps: the content follows the pointer inside the content, and the release ends the
// drag as the model ends one (ScrollView::endDragging, so a paging view settles on a page). The
// content decelerates when the pointer was still moving as it was let go, or when it still has
// to move to come to rest.
//
// A wheel turn scrolls the innermost scroll view under the pointer that scrolls along the turn;
// over one that scrolls only across it, the turn scrolls that way (down goes right). A notch
// moves the content by a step that grows with the view (as GTK's scrolled windows do) and ends
// as a drag without deceleration would; on a paging view a notch's worth turns one page, which
// the content glides to. While an alert is shown nothing is dragged or scrolled.
//
// Points and turns are in the coordinates of the root the caller passes (the key window);
// times are the pointer's, in milliseconds. The caller hands over each event on the run
// loop's turn. Main thread only.
class PointerInput {
public:
    // How far the pointer may wander and still tap.
    static constexpr double kSlopPoints = 8;
    // A pointer that rested this long before the release was let go still.
    static constexpr std::uint32_t kStillMilliseconds = 60;

    void press(ui::View& root, ui::Point point);
    void move(ui::Point point, std::uint32_t time);
    void release(ui::View& root, ui::Point point, std::uint32_t time);

    // `notches` is the turn in the root's coordinates: one notch down is a unit towards where
    // the player sees the bottom; smooth turns come in fractions.
    void turnWheel(ui::View& root, ui::Point point, ui::Point notches);
    // The fingers left the touchpad: a part of a page turned so far is forgotten.
    void stopWheel();

private:
    struct Press {
        ui::Point at;
        std::weak_ptr<ui::View> view;
        bool beyondSlop = false;
    };
    struct Drag {
        std::weak_ptr<ui::ScrollView> view;
        ui::Point startOffset;
    };
    struct WheelTurn {
        std::weak_ptr<ui::ScrollView> view;
        double notches = 0;  // turned towards the next page so far, short of one
    };

    void follow(ui::Point point);
    void turnPage(ui::ScrollView& view, ui::Point notches);

    std::optional<Press> press_;
    std::optional<Drag> drag_;
    ui::Point last_;
    std::uint32_t lastMovedAt_ = 0;
    WheelTurn wheel_;
};

}  // namespace desktop
