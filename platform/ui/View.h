#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Transform.h"

namespace ui {

class DrawingContext;
class TapGestureRecognizer;
class Touch;
class Window;

// A rectangle of the screen and the views inside it. A view owns its subviews; the link up to
// its superview is a plain pointer that the superview clears, so subclasses may add subviews
// in their constructors. Views live in std::shared_ptr. Main thread only.
//
// Drawing changes: every setter that changes what is drawn (geometry, looks, the subviews and
// their order, and the subclasses' contents) stamps the view and its ancestors with a new,
// ever-growing number, so whoever paints a tree can tell whether it changed since it last did
// without painting it. Setters that change nothing drawn leave the stamps alone.
//
// Layout: a change of the view's own size marks it as needing layout, as setNeedsLayout does;
// layoutSubviews then runs once in the next layout pass (see LayoutPass), or earlier at
// layoutIfNeeded, never inside the change itself and never because a subview moved. So code
// that resizes a view and then changes what its layout reads, in one turn, gets one layout
// from the new state. A new view counts as needing layout.
//
// A text field that has the keyboard resigns when it leaves its window: removed with a view
// it lies in, moved to another tree, or hidden with an ancestor while in a window.
class View : public std::enable_shared_from_this<View> {
public:
    View();
    explicit View(const Rect& frame);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // The frame is the box around the bounds turned by the transform about the centre, in the
    // superview's coordinates. With a transform, setFrame keeps the frame's centre and takes
    // its size as the bounds size (swapped for a quarter turn).
    Rect frame() const;
    void setFrame(const Rect& frame);
    const Rect& bounds() const { return bounds_; }
    // Keeps the centre, as on the phone.
    void setBounds(const Rect& bounds);
    Point center() const;
    void setCenter(Point center);
    const Transform& transform() const { return transform_; }
    void setTransform(const Transform& transform);

    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);  // held between 0 and 1
    const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<Color> color);
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips) { setDrawn(clipsToBounds_, clips); }
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius) { setDrawn(cornerRadius_, radius); }
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width) { setDrawn(borderWidth_, width); }
    const Color& borderColor() const { return borderColor_; }
    void setBorderColor(const Color& color) { setDrawn(borderColor_, color); }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }

    // The tree. Subviews are in drawing order, the last one on top. Adding a view that is
    // already a subview brings it to the front; adding one from another superview moves it.
    // Adding the view itself or one of its ancestors is refused and logged.
    std::shared_ptr<View> superview() const;
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    void bringSubviewToFront(const View& view);
    void removeFromSuperview();
    // This view or the first one below it, depth first in subview order, with the tag.
    std::shared_ptr<View> viewWithTag(int tag);
    bool isDescendantOf(const View& ancestor) const;
    // The window at the root of the tree, if the root is one.
    std::shared_ptr<Window> window() const;

    virtual void layoutSubviews() {}
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Lays out at once what is pending here: from the highest marked view of the chain up from
    // this one (this one when none is) down through its subviews, each marked view once.
    void layoutIfNeeded();

    // The latest drawing change in this view's tree; 0 for none since it was made.
    std::uint64_t drawingStamp() const { return drawingStamp_; }

    // The drawing hook: draw() runs drawRect over the bounds and clears needsDisplay.
    void setNeedsDisplay();
    bool needsDisplay() const { return needsDisplay_; }
    void draw(DrawingContext& context);
    virtual void drawRect(DrawingContext& context, const Rect& rect);

    // Hit-testing, point in this view's coordinates: hidden views, views with alpha below
    // 0.01 and views without user interaction take no touches, nor do their subviews; a
    // subview is reached only where it lies inside this view's bounds.
    bool pointInside(Point point) const { return bounds_.contains(point); }
    virtual std::shared_ptr<View> hitTest(Point point);
    // A touch that reached this view and that no control or recogniser took. The default
    // hands it up to the superview.
    virtual void touchesBegan(const Touch& touch);

    Point convertFromSuperview(Point point) const;
    Point convertToSuperview(Point point) const;
    // Between this view and another of the same tree; nullptr stands for the root's space.
    Point convertPointToView(Point point, const View* view) const;
    Point convertPointFromView(Point point, const View* view) const;

    // Recognisers are owned by the view they are attached to.
    void addGestureRecognizer(const std::shared_ptr<TapGestureRecognizer>& recognizer);
    void removeGestureRecognizer(const TapGestureRecognizer& recognizer);
    const std::vector<std::shared_ptr<TapGestureRecognizer>>& gestureRecognizers() const {
        return recognizers_;
    }

protected:
    // For setters of what is drawn: stamps this view's tree.
    void noteDrawingChange();
    template <typename Field, typename Value>
    void setDrawn(Field& field, Value&& value) {
        if (field == value) return;
        field = std::forward<Value>(value);
        noteDrawingChange();
    }

    // Moves the bounds and records the change under `animatedProperty` (scroll offsets).
    void changeBounds(const Rect& bounds, std::string_view animatedProperty);

private:
    void detachFromSuperview();
    void layoutTree();
    Point toRoot(Point point) const;
    Point fromRoot(Point point) const;

    Point origin_;  // the frame's origin while untransformed; kept so frames read back exactly
    Rect bounds_;
    Transform transform_;
    bool hidden_ = false;
    double alpha_ = 1;
    std::optional<Color> backgroundColor_;
    bool clipsToBounds_ = false;
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    Color borderColor_ = Color::black();
    int tag_ = 0;
    bool userInteractionEnabled_ = true;
    bool needsLayout_ = true;
    std::uint64_t laidOutInPass_ = 0;
    bool needsDisplay_ = true;
    std::uint64_t drawingStamp_ = 0;
    View* superview_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    std::vector<std::shared_ptr<TapGestureRecognizer>> recognizers_;
};

}  // namespace ui
