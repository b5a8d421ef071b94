#pragma once

#include <memory>

#include "platform/ui/Animated.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

namespace ui {

enum class Deceleration { None, Decelerates };

// A view whose content is larger than itself. The content offset is the bounds' origin, so
// subviews move with it; scrolling never lays the view out. Clips to its bounds.
class ScrollView : public View {
public:
    static constexpr double kAnimationDuration = 0.3;

    explicit ScrollView(const Rect& frame = {});

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size) { contentSize_ = size; }
    Point contentOffset() const { return bounds().origin; }
    // Animated: recorded as "contentOffset" over kAnimationDuration.
    void setContentOffset(Point offset, Animated animated = Animated::No);

    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalIndicator_ = shows; }
    bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVerticalIndicator_ = shows; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }

    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // The player dragged the content and let go: the offset comes to rest inside the content
    // (on the nearest page while paging), then the delegate hears the end of the drag and, when
    // the content decelerates, the end of the deceleration.
    void endDragging(Point offset, Deceleration deceleration);

    // The offset held inside the content: the bounds never pass its far edges, nor the origin.
    Point offsetWithinContent(Point offset) const;
    // Where the content comes to rest when let go at the offset: within the content, on the
    // nearest page while paging.
    Point restingOffset(Point offset) const;

private:

    Size contentSize_;
    bool pagingEnabled_ = false;
    bool showsHorizontalIndicator_ = true;
    bool showsVerticalIndicator_ = true;
    bool bounces_ = true;
    std::weak_ptr<ScrollViewDelegate> delegate_;
};

}  // namespace ui
