#pragma once

#include <memory>
#include <optional>

#include "platform/ui/Animated.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ViewController.h"

namespace media {

// The phone's numbering; a popover's arrow points from the popover to its anchor.
enum PopoverArrowDirection : unsigned {
    kPopoverArrowDirectionUp = 1,
    kPopoverArrowDirectionDown = 2,
    kPopoverArrowDirectionLeft = 4,
    kPopoverArrowDirectionRight = 8,
    kPopoverArrowDirectionAny = 15,
};

// A tablet's floating panel that shows a controller's view next to a rectangle of another
// view, above everything else of that view's tree. It owns its content controller. Dropping a
// visible popover takes it away. Main thread only.
class PopoverController {
public:
    explicit PopoverController(std::shared_ptr<ui::ViewController> content);
    ~PopoverController();
    PopoverController(const PopoverController&) = delete;
    PopoverController& operator=(const PopoverController&) = delete;

    const std::shared_ptr<ui::ViewController>& contentViewController() const { return content_; }
    ui::Size popoverContentSize() const { return contentSize_; }
    void setPopoverContentSize(ui::Size size) { contentSize_ = size; }

    // Shows the content beside the rectangle (in the view's coordinates), on the side of the
    // first arrow the directions allow, in the order left (content to the right of the
    // rectangle), right, up (content below), down.
    void presentPopoverFromRect(const ui::Rect& rect, ui::View& view, unsigned arrowDirections,
                                ui::Animated animated);
    void dismissPopoverAnimated(ui::Animated animated);
    bool isPopoverVisible() const { return anchor_.has_value(); }
    // Where the popover points, in the root's coordinates of the tree it is shown in.
    const std::optional<ui::Rect>& anchor() const { return anchor_; }
    unsigned arrowDirections() const { return arrowDirections_; }

private:
    ui::Rect contentFrame(const ui::Rect& anchor) const;

    std::shared_ptr<ui::ViewController> content_;
    ui::Size contentSize_{320, 480};
    std::optional<ui::Rect> anchor_;
    unsigned arrowDirections_ = 0;
};

}  // namespace media
