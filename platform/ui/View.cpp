/*
 * Implements the view tree. Geometry is stored as an origin plus bounds, and the frame is derived
 * through the transform. Subviews are owned by shared_ptr, while the upward link is a raw pointer
 * that detaching and destruction clear. Changing setters note the Animator, stamp the tree, and
 * mark layout only when the size changed; LayoutPass runs layout later. Point conversions go
 * through the root's space, and hit-testing tries subviews from the top one down.
 */
#include "platform/ui/View.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/DrawingContext.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/LayoutPass.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

namespace ui {

View::View() = default;

View::View(const Rect& frame) : origin_(frame.origin), bounds_(Point{}, frame.size) {}

// Subviews and recognisers may outlive this view through other owners, so their back pointers are
// cleared.
View::~View() {
    for (auto& subview : subviews_) subview->superview_ = nullptr;
    for (auto& recognizer : recognizers_) recognizer->view_ = nullptr;
    Animator::shared().forgetView(*this);
}

Rect View::frame() const {
    if (transform_.isIdentity()) return {origin_, bounds_.size};
    // Turned, the frame is the bounding box centred on the centre. For example, a 40 by 20 view
    // turned a quarter about (50,50) has frame (40,30,20,40).
    const Size turned = transform_.boundingSize(bounds_.size);
    const Point middle = center();
    return {Point{middle.x - turned.width / 2, middle.y - turned.height / 2}, turned};
}

void View::setFrame(const Rect& frame) {
    // Comparing with the derived frame makes an unchanged set skip the animator note, the stamp
    // and layout.
    if (frame == this->frame()) return;
    Animator::shared().noteChange(*this, "frame");
    const Size oldSize = bounds_.size;
    if (transform_.isIdentity()) {
        origin_ = frame.origin;
        bounds_.size = frame.size;
    } else {
        // Only a cosine snapped to exactly 0 swaps the sides; other angles take the frame's size
        // as the bounds size as it is.
        const bool quarterTurn = transform_.cosine() == 0;
        bounds_.size = quarterTurn ? Size{frame.height(), frame.width()} : frame.size;
        origin_ = {frame.midX() - bounds_.size.width / 2, frame.midY() - bounds_.size.height / 2};
    }
    noteDrawingChange();
    if (bounds_.size != oldSize) setNeedsLayout();
}

void View::setBounds(const Rect& bounds) {
    changeBounds(bounds, "bounds");
}

void View::changeBounds(const Rect& bounds, std::string_view animatedProperty) {
    if (bounds == bounds_) return;
    Animator::shared().noteChange(*this, animatedProperty);
    // The centre is read before `bounds_` changes, so a resize grows about the centre. For
    // example, centre (50,50) and a new size of 20 by 10 give origin (40,45). A change of only the
    // bounds' origin, as a scroll, leaves `origin_` where it was.
    const Point middle = center();
    const Size oldSize = bounds_.size;
    bounds_ = bounds;
    origin_ = {middle.x - bounds_.size.width / 2, middle.y - bounds_.size.height / 2};
    noteDrawingChange();
    if (bounds_.size != oldSize) setNeedsLayout();
}

Point View::center() const {
    return {origin_.x + bounds_.size.width / 2, origin_.y + bounds_.size.height / 2};
}

void View::setCenter(Point center) {
    if (center == this->center()) return;
    Animator::shared().noteChange(*this, "center");
    origin_ = {center.x - bounds_.size.width / 2, center.y - bounds_.size.height / 2};
    noteDrawingChange();
}

void View::setTransform(const Transform& transform) {
    if (transform == transform_) return;
    Animator::shared().noteChange(*this, "transform");
    transform_ = transform;
    noteDrawingChange();
}

void View::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    noteDrawingChange();
    // Only hiding while the tree has a window asks the keyboard to resign fields inside this view.
    if (hidden && window()) Keyboard::shared().resignInside(*this);
}

void View::setAlpha(double alpha) {
    // Clamping comes before the comparison, so setting 1.5 on an opaque view changes nothing.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == alpha_) return;
    Animator::shared().noteChange(*this, "alpha");
    alpha_ = alpha;
    noteDrawingChange();
}

void View::setBackgroundColor(std::optional<Color> color) {
    if (color == backgroundColor_) return;
    Animator::shared().noteChange(*this, "backgroundColor");
    backgroundColor_ = std::move(color);
    noteDrawingChange();
}

std::shared_ptr<View> View::superview() const {
    // Empty when the superview is not, or no longer, owned by a shared_ptr, even while the raw
    // link is set.
    return superview_ ? superview_->weak_from_this().lock() : nullptr;
}

void View::addSubview(const std::shared_ptr<View>& view) {
    insertSubview(view, subviews_.size());
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
    if (!view) return;
    // The second test refuses to add a view that contains this one, which would make a cycle.
    if (view.get() == this || isDescendantOf(*view)) {
        ns::log("view: refused to add a view inside itself");
        return;
    }
    auto keep = view;  // detaching may drop the last other owner
    // The window is read before detaching, so a move to another tree can be told from a reorder
    // within one.
    const auto formerWindow = keep->window();
    keep->detachFromSuperview();
    // Clamped after detaching, so for a view already here the index counts positions without it;
    // too large an index means the end.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->superview_ = this;
    noteDrawingChange();
    // Resigns only when the view had a window and now has another one or none.
    if (formerWindow && formerWindow != keep->window()) Keyboard::shared().resignInside(*keep);
}

void View::bringSubviewToFront(const View& view) {
    auto found = std::find_if(subviews_.begin(), subviews_.end(),
                              [&](const auto& subview) { return subview.get() == &view; });
    if (found == subviews_.end()) return;
    auto keep = *found;
    subviews_.erase(found);
    subviews_.push_back(std::move(keep));
    noteDrawingChange();
}

void View::removeFromSuperview() {
    auto keep = weak_from_this().lock();  // the superview may hold the last reference
    // Read before detaching, since afterwards this view is its own root.
    const bool leavesWindow = window() != nullptr;
    detachFromSuperview();
    if (leavesWindow) Keyboard::shared().resignInside(*this);
}

void View::detachFromSuperview() {
    if (!superview_) return;
    // The former superview's tree is stamped, since this view's drawing leaves it.
    superview_->noteDrawingChange();
    auto& siblings = superview_->subviews_;
    superview_ = nullptr;
    std::erase_if(siblings, [this](const auto& subview) { return subview.get() == this; });
}

std::shared_ptr<View> View::viewWithTag(int tag) {
    // Pre-order search, so this view wins over any subview with the same tag. The result is empty
    // if the matching view is not owned by a shared_ptr.
    if (tag_ == tag) return weak_from_this().lock();
    for (const auto& subview : subviews_) {
        if (auto found = subview->viewWithTag(tag)) return found;
    }
    return nullptr;
}

bool View::isDescendantOf(const View& ancestor) const {
    for (const View* view = this; view; view = view->superview_) {
        if (view == &ancestor) return true;
    }
    return false;
}

std::shared_ptr<Window> View::window() const {
    const View* root = this;
    while (root->superview_) root = root->superview_;
    // weak_from_this on a const view gives a pointer to const, hence the const cast. The Window
    // cast is empty when the root is no window.
    return std::dynamic_pointer_cast<Window>(
        std::const_pointer_cast<View>(root->weak_from_this().lock()));
}

void View::setNeedsLayout() {
    needsLayout_ = true;
    if (auto self = weak_from_this().lock()) LayoutPass::shared().schedule(self);
    // A view not shared yet is laid out with its tree, or at layoutIfNeeded.
}

void View::layoutIfNeeded() {
    View* top = this;
    // The highest marked ancestor is chosen, so marked parents lay out before the views below
    // them.
    for (View* view = superview_; view; view = view->superview_) {
        if (view->needsLayout_) top = view;
    }
    // Holds the top view alive while layoutSubviews runs, since layout may change the tree.
    auto keep = top->weak_from_this().lock();
    top->layoutTree();
}

void View::layoutTree() {
    // Within a pass a view is laid out once; marked again, it waits for the next pass.
    const std::uint64_t pass = LayoutPass::shared().runningPass();
    // A running pass of 0 means none is running, and then every marked view lays out.
    // `laidOutInPass_` lets a view marked again within the same pass wait.
    if (needsLayout_ && (pass == 0 || pass != laidOutInPass_)) {
        // Cleared before layoutSubviews, so a layout that marks the view again leaves it marked.
        needsLayout_ = false;
        laidOutInPass_ = pass;
        layoutSubviews();
    }
    auto subviews = subviews_;  // layout may change the list
    for (const auto& subview : subviews) subview->layoutTree();
}

void View::setNeedsDisplay() {
    needsDisplay_ = true;
    noteDrawingChange();
}

void View::noteDrawingChange() {
    // One counter for the process: a tree's stamp never goes back, even when views move between
    // trees.
    static std::uint64_t latest = 0;
    // Each change takes the next number and writes it into this view and every ancestor, so a
    // root's stamp is never below any stamp in its tree.
    const std::uint64_t stamp = ++latest;
    for (View* view = this; view; view = view->superview_) view->drawingStamp_ = stamp;
}

void View::draw(DrawingContext& context) {
    // Cleared before drawRect, so a drawRect that calls setNeedsDisplay leaves it set.
    needsDisplay_ = false;
    drawRect(context, bounds_);
}

void View::drawRect(DrawingContext&, const Rect&) {}

std::shared_ptr<View> View::hitTest(Point point) {
    constexpr double kMinimumAlpha = 0.01;
    // Checked before the bounds test, so such a view blocks its whole subtree, even where subviews
    // stick out.
    if (hidden_ || alpha_ < kMinimumAlpha || !userInteractionEnabled_) return nullptr;
    if (!pointInside(point)) return nullptr;
    // A copy is walked, last subview first, so the topmost view under the point wins.
    auto subviews = subviews_;
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        if (auto hit = (*it)->hitTest((*it)->convertFromSuperview(point))) return hit;
    }
    return weak_from_this().lock();
}

void View::touchesBegan(const Touch& touch) {
    // The same touch passes up the chain until an override takes it; at the root it is dropped.
    if (auto parent = superview()) parent->touchesBegan(touch);
}

Point View::convertFromSuperview(Point point) const {
    // Takes the point relative to the centre, undoes the rotation, then re-bases it on the bounds'
    // middle. For example, untransformed, origin (10,10) and bounds (0,0,20,20) map (15,12) to
    // (5,2).
    const Point middle = center();
    const Point turned = transform_.applyInverse({point.x - middle.x, point.y - middle.y});
    return {turned.x + bounds_.midX(), turned.y + bounds_.midY()};
}

Point View::convertToSuperview(Point point) const {
    const Point middle = center();
    // The exact inverse of convertFromSuperview: it recentres on the bounds' middle, rotates, then
    // moves the point to the centre in the superview.
    const Point turned = transform_.apply({point.x - bounds_.midX(), point.y - bounds_.midY()});
    return {turned.x + middle.x, turned.y + middle.y};
}

Point View::toRoot(Point point) const {
    for (const View* view = this; view->superview_; view = view->superview_) {
        point = view->convertToSuperview(point);
    }
    return point;
}

Point View::fromRoot(Point point) const {
    // Recurses to the root first, so the conversions apply top-down, the reverse of toRoot.
    if (superview_) point = superview_->fromRoot(point);
    return superview_ ? convertFromSuperview(point) : point;
}

Point View::convertPointToView(Point point, const View* view) const {
    const Point inRoot = toRoot(point);
    return view ? view->fromRoot(inRoot) : inRoot;
}

Point View::convertPointFromView(Point point, const View* view) const {
    return fromRoot(view ? view->toRoot(point) : point);
}

void View::addGestureRecognizer(const std::shared_ptr<TapGestureRecognizer>& recognizer) {
    // Adding a recogniser to its current view does nothing and keeps its place in the list.
    if (!recognizer || recognizer->view_ == this) return;
    auto keep = recognizer;
    if (recognizer->view_) recognizer->view_->removeGestureRecognizer(*recognizer);
    recognizers_.push_back(keep);
    keep->view_ = this;
}

void View::removeGestureRecognizer(const TapGestureRecognizer& recognizer) {
    auto found = std::find_if(recognizers_.begin(), recognizers_.end(),
                              [&](const auto& attached) { return attached.get() == &recognizer; });
    // A recogniser not attached here is ignored. Its back pointer is cleared before the erase,
    // which may drop its last owner.
    if (found == recognizers_.end()) return;
    (*found)->view_ = nullptr;
    recognizers_.erase(found);
}

}  // namespace ui
