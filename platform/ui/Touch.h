#pragma once

#include <memory>

#include "platform/ui/Geometry.h"

namespace ui {

class View;

// One tap as views receive it: the view it landed on and where, in the root's coordinates.
class Touch {
public:
    Touch(std::shared_ptr<View> view, std::shared_ptr<View> root, Point locationInRoot)
        : view_(std::move(view)), root_(std::move(root)), locationInRoot_(locationInRoot) {}

    const std::shared_ptr<View>& view() const { return view_; }
    Point locationInView(const View& view) const;

private:
    std::shared_ptr<View> view_;
    std::shared_ptr<View> root_;
    Point locationInRoot_;
};

}  // namespace ui
