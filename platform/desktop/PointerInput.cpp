/*
 * Turns mouse presses, moves, releases and wheel turns into taps and scrolling on the native view
 * tree. press records where and on which view the press began; move checks the slop and, once past
 * it, picks a scroll view through scrollTarget and makes its content follow the pointer; release
 * either taps or ends the drag, choosing whether it decelerates. Wheel turns use the same
 * scrollTarget, stepping the offset or, on a paging view, adding notches up in wheel_ until a
 * page's worth. The press, drag and wheel state carry between calls, so move and release do
 * nothing without an earlier press.
 */
#include "platform/desktop/PointerInput.h"

#include <cmath>
#include <utility>

#include "platform/ui/Application.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TouchDispatcher.h"

namespace desktop {

namespace {

enum class Axis { X, Y };

Axis dominantAxis(ui::Point movement) {
    // Ties go to X: a movement of (3, -3) counts as horizontal.
    return std::abs(movement.x) >= std::abs(movement.y) ? Axis::X : Axis::Y;
}

Axis across(Axis axis) {
    return axis == Axis::X ? Axis::Y : Axis::X;
}

bool scrollsAlong(const ui::ScrollView& view, Axis axis) {
    // A view scrolls along an axis only when its content is larger than its bounds on that axis.
    return axis == Axis::X ? view.contentSize().width > view.bounds().width()
                           : view.contentSize().height > view.bounds().height();
}

// From one point of the root to another, in the view's coordinates; its own offset cancels out.
ui::Point movementIn(const ui::View& view, ui::Point from, ui::Point to) {
    // Both points go through the same conversion, so any shift common to them, such as the content
    // offset, drops out of the difference.
    const ui::Point start = view.convertPointFromView(from, nullptr);
    const ui::Point end = view.convertPointFromView(to, nullptr);
    return {end.x - start.x, end.y - start.y};
}

struct ScrollTarget {
    std::shared_ptr<ui::ScrollView> view;
    ui::Point movement;  // in the view's coordinates
    bool across = false;  // the view scrolls only across the movement
};

// The innermost scroll view at or above the view that scrolls along the movement, else the
// innermost one that scrolls across it.
std::optional<ScrollTarget> scrollTarget(std::shared_ptr<ui::View> view, ui::Point from, ui::Point to) {
    std::optional<ScrollTarget> acrossTarget;
    for (; view; view = view->superview()) {
        auto scrollView = std::dynamic_pointer_cast<ui::ScrollView>(view);
        if (!scrollView) continue;
        const ui::Point movement = movementIn(*scrollView, from, to);
        const Axis along = dominantAxis(movement);
        // An along target returns at once; only the first across target is kept, so an outer view
        // that scrolls along wins over an inner one that scrolls only across.
        if (scrollsAlong(*scrollView, along)) return ScrollTarget{scrollView, movement};
        if (!acrossTarget && scrollsAlong(*scrollView, across(along))) {
            acrossTarget = ScrollTarget{scrollView, movement, true};
        }
    }
    return acrossTarget;
}

// The content a wheel notch moves: GTK's scrolled windows step by the view's size to the 2/3.
ui::Point wheelStep(const ui::ScrollView& view) {
    // Example: bounds 300 points wide give 300^(2/3), about 44.8 points a notch.
    return {std::pow(view.bounds().width(), 2.0 / 3), std::pow(view.bounds().height(), 2.0 / 3)};
}

bool alertShown() {
    return !ui::Application::shared().alerts().empty();
}

}  // namespace

void PointerInput::press(ui::View& root, ui::Point point) {
    // Layout before the hit test, so the test runs on current frames.
    root.layoutIfNeeded();
    press_ = Press{point, root.hitTest(point)};
    drag_.reset();
    last_ = point;
}

void PointerInput::move(ui::Point point, std::uint32_t time) {
    if (!press_) return;
    if (point != last_) {
        last_ = point;
        lastMovedAt_ = time;
    }
    if (!press_->beyondSlop) {
        // Example: a move of (6, 6) from the press is about 8.49 points, past the 8-point slop.
        if (std::hypot(point.x - press_->at.x, point.y - press_->at.y) <= kSlopPoints) return;
        press_->beyondSlop = true;
        // Under an alert the press is still marked beyond the slop, so its release neither taps
        // nor drags.
        if (alertShown()) return;
        // The scroll view is chosen once, from the movement between the press and the first point
        // past the slop.
        if (auto target = scrollTarget(press_->view.lock(), press_->at, point)) {
            drag_ = Drag{target->view, target->view->contentOffset()};
        }
    }
    follow(point);
}

void PointerInput::follow(ui::Point point) {
    auto view = drag_ ? drag_->view.lock() : nullptr;
    if (!view) return;
    const ui::Point moved = movementIn(*view, press_->at, point);
    // The content moves against the pointer: dragging down 10 points takes 10 from the starting y
    // offset, and the result goes through offsetWithinContent before it is set.
    view->setContentOffset(view->offsetWithinContent({drag_->startOffset.x - moved.x, drag_->startOffset.y - moved.y}));
}

void PointerInput::release(ui::View& root, ui::Point point, std::uint32_t time) {
    if (!press_) return;
    // Read before move updates last_ and lastMovedAt_; unsigned subtraction copes with the 32-bit
    // time wrapping. Example: last moved at 1000 and released at 1050 on the same point still
    // counts as moving; at 1100 it does not.
    const bool stillMoving = point != last_ || time - lastMovedAt_ <= kStillMilliseconds;
    // Applies the release point to the drag before the state is cleared.
    move(point, time);
    const Press pressed = *std::exchange(press_, std::nullopt);
    const auto drag = std::exchange(drag_, std::nullopt);
    if (!pressed.beyondSlop) {
        // The tap lands where the press went down, not where it was let go.
        ui::TouchDispatcher::deliverTap(root, pressed.at);
        return;
    }
    auto view = drag ? drag->view.lock() : nullptr;
    if (!view) return;
    const ui::Point offset = view->contentOffset();
    // It also glides when the offset is not a resting one, e.g. a paging view let go between
    // pages.
    const bool glides = stillMoving || view->restingOffset(offset) != offset;
    view->endDragging(offset, glides ? ui::Deceleration::Decelerates : ui::Deceleration::None);
}

void PointerInput::turnWheel(ui::View& root, ui::Point point, ui::Point notches) {
    if (alertShown()) return;
    root.layoutIfNeeded();
    const auto target = scrollTarget(root.hitTest(point), point, {point.x + notches.x, point.y + notches.y});
    if (!target) return;
    auto& view = *target->view;
    // Over a view that scrolls only across the turn, x and y swap: a turn of (0, 1) down becomes
    // (1, 0) right.
    const ui::Point turn = target->across ? ui::Point{target->movement.y, target->movement.x} : target->movement;
    if (view.isPagingEnabled()) return turnPage(view, turn);
    const ui::Point step = wheelStep(view);
    const ui::Point offset = view.contentOffset();
    // Ended as a drag with no deceleration, so the view settles the offset itself instead of
    // having it set directly.
    view.endDragging({offset.x + turn.x * step.x, offset.y + turn.y * step.y}, ui::Deceleration::None);
}

void PointerInput::turnPage(ui::ScrollView& view, ui::Point notches) {
    // Switching to another view starts the count again, so fractions never carry from one view to
    // another.
    if (wheel_.view.lock().get() != &view) wheel_ = {std::static_pointer_cast<ui::ScrollView>(view.shared_from_this())};
    const Axis axis = dominantAxis(notches);
    wheel_.notches += axis == Axis::X ? notches.x : notches.y;
    // Example: turns of 0.4, 0.4 and 0.4 add to 1.2, which turns one page; the 0.2 left over is
    // dropped.
    if (std::abs(wheel_.notches) < 1) return;
    const double direction = wheel_.notches > 0 ? 1 : -1;
    wheel_.notches = 0;
    ui::Point offset = view.contentOffset();
    if (axis == Axis::X) {
        offset.x += direction * view.bounds().width();
    } else {
        offset.y += direction * view.bounds().height();
    }
    // Past the first or the last page the content stays where it is.
    if (view.restingOffset(offset) == view.contentOffset()) return;
    view.endDragging(offset, ui::Deceleration::Decelerates);
}

void PointerInput::stopWheel() {
    // The view is kept; only the partial turn is forgotten.
    wheel_.notches = 0;
}

}  // namespace desktop
