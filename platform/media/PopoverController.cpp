/*
 * Shows the content controller's view as a subview of the topmost ancestor of the given view,
 * framed beside the anchor rectangle. A stored anchor marks the popover as visible. contentFrame
 * turns the stored directions and the content size into that frame.
 */
#include "platform/media/PopoverController.h"

namespace media {

// The popover owns the content controller.
PopoverController::PopoverController(std::shared_ptr<ui::ViewController> content)
    : content_(std::move(content)) {}

PopoverController::~PopoverController() { dismissPopoverAnimated(ui::Animated::No); }

void PopoverController::presentPopoverFromRect(const ui::Rect& rect, ui::View& view,
                                               unsigned arrowDirections, ui::Animated animated) {
    if (!content_) return;
    std::shared_ptr<ui::View> root = view.shared_from_this();
    while (auto parent = root->superview()) root = parent;
    const ui::Point origin = view.convertPointToView(rect.origin, root.get());
    anchor_ = ui::Rect(origin, rect.size);
    arrowDirections_ = arrowDirections;
    auto contentView = content_->view();
    contentView->setFrame(contentFrame(*anchor_));
    root->addSubview(contentView);
    if (content_->isViewInVisibleWindow()) content_->viewWillAppear(animated);
}

void PopoverController::dismissPopoverAnimated(ui::Animated) {
    if (!anchor_) return;
    anchor_.reset();
    // Checked so that dismissing never loads the view only to remove it.
    if (content_->isViewLoaded()) content_->view()->removeFromSuperview();
}

ui::Rect PopoverController::contentFrame(const ui::Rect& anchor) const {
    const double width = contentSize_.width;
    const double height = contentSize_.height;
    // Example: anchor (100, 200, 40, 20), content 320×480, the left bit set: besideY = 210 − 240 =
    // −30, so the frame is (140, −30, 320, 480).
    const double besideY = anchor.midY() - height / 2;
    const double besideX = anchor.midX() - width / 2;
    if (arrowDirections_ & kPopoverArrowDirectionLeft) return {anchor.maxX(), besideY, width, height};
    if (arrowDirections_ & kPopoverArrowDirectionRight) return {anchor.minX() - width, besideY, width, height};
    if (arrowDirections_ & kPopoverArrowDirectionUp) return {besideX, anchor.maxY(), width, height};
    // Down alone and no bits at all both land here, with the content above the rectangle.
    return {besideX, anchor.minY() - height, width, height};
}

}  // namespace media
