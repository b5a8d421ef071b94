/*
 * Scrolls by moving its bounds origin, which is the content offset, and clips subviews to those
 * bounds. Dragging ends at a resting offset that snaps to whole pages when paging is on and is
 * then held inside the content size.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Animator.h"

namespace ui {

ScrollView::ScrollView(const Rect& frame) : View(frame) {
    setClipsToBounds(true);
}

void ScrollView::setContentOffset(Point offset, Animated animated) {
    const Rect moved(offset, bounds().size);
    if (animated == Animated::No) {
        changeBounds(moved, "contentOffset");
        return;
    }
    Animator::shared().animate(kAnimationDuration, [&] { changeBounds(moved, "contentOffset"); });
}

Point ScrollView::offsetWithinContent(Point offset) const {
    // Content 640 wide in 320-wide bounds allows x from 0 to 320; content smaller than the bounds
    // allows only 0.
    const double maxX = std::max(0.0, contentSize_.width - bounds().width());
    const double maxY = std::max(0.0, contentSize_.height - bounds().height());
    return {std::clamp(offset.x, 0.0, maxX), std::clamp(offset.y, 0.0, maxY)};
}

Point ScrollView::restingOffset(Point offset) const {
    const Size page = bounds().size;
    if (pagingEnabled_) {
        // With paging, x 500 on a 320-point page rounds to 640 before clamping.
        if (page.width > 0) offset.x = std::round(offset.x / page.width) * page.width;
        if (page.height > 0) offset.y = std::round(offset.y / page.height) * page.height;
    }
    return offsetWithinContent(offset);
}

void ScrollView::endDragging(Point offset, Deceleration deceleration) {
    // Keeps the view alive through the delegate calls.
    auto keep = weak_from_this().lock();
    setContentOffset(restingOffset(offset));
    const bool decelerates = deceleration == Deceleration::Decelerates;
    if (auto delegate = delegate_.lock())
        delegate->scrollViewDidEndDraggingWillDecelerate(*this, decelerates);
    if (!decelerates) return;
    if (auto delegate = delegate_.lock()) delegate->scrollViewDidEndDecelerating(*this);
}

}  // namespace ui
