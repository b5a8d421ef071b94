#pragma once

namespace ui {

class ScrollView;

// What a scroll view tells its delegate about the player's drags; both optional.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidEndDraggingWillDecelerate(ScrollView&, bool /*decelerate*/) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
};

}  // namespace ui
