/*
 * Keeps a stack of view controllers and shows only the top one's view inside its own. Push and pop
 * remove the old top's view, change the stack and each controller's back-pointer, then tell the
 * delegate will-show, add the new top's view sized to the navigation view's bounds, and tell
 * did-show. Until the navigation view loads, pushes and pops only change the stack; loadView then
 * shows whatever is on top.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/ui/Screen.h"

namespace ui {

// The navigation controller's own view: its layout fits the top view again.
class NavigationController::StackView : public View {
public:
    StackView(const Rect& frame, std::weak_ptr<NavigationController> owner)
        : View(frame), owner_(std::move(owner)) {}

    void layoutSubviews() override {
        // The weak owner avoids a cycle between the view and its controller; once the controller
        // is gone, layout does nothing.
        if (auto owner = owner_.lock()) owner->fitTopView();
    }

private:
    std::weak_ptr<NavigationController> owner_;
};

NavigationController::NavigationController(std::shared_ptr<ViewController> rootViewController) {
    // A null root leaves the stack empty, so topViewController answers null.
    if (!rootViewController) return;
    rootViewController->navigationController_ = this;
    stack_.push_back(std::move(rootViewController));
}

NavigationController::~NavigationController() {
    // Controllers that outlive this stack are left without a pointer to it and can be pushed
    // elsewhere.
    for (auto& controller : stack_) controller->navigationController_ = nullptr;
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back();
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller,
                                              Animated animated) {
    if (!controller) return;
    if (std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) {
        ns::log("navigation: refused to push a controller that is already on the stack");
        return;
    }
    if (controller->navigationController_) {
        ns::log("navigation: refused to push a controller of another stack");
        return;
    }
    // Holds this controller alive through the view removal and delegate calls below, when it is
    // owned by a shared pointer.
    auto keep = weak_from_this().lock();
    // The old top is taken out before the stack changes, while topViewController still names it.
    hideTop();
    controller->navigationController_ = this;
    stack_.push_back(controller);
    lastTransition_ = animated;
    tellWillShow(animated);
    show(controller, animated);
    tellDidShow(animated);
}

std::shared_ptr<ViewController> NavigationController::popViewController(Animated animated) {
    if (stack_.size() <= 1) return nullptr;
    auto keep = weak_from_this().lock();
    hideTop();
    auto popped = stack_.back();
    stack_.pop_back();
    // Clearing the back-pointer lets the popped controller be pushed onto a stack again.
    release(*popped);
    lastTransition_ = animated;
    tellWillShow(animated);
    show(stack_.back(), animated);
    tellDidShow(animated);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(
    Animated animated) {
    if (stack_.size() <= 1) return {};
    auto keep = weak_from_this().lock();
    hideTop();
    // Example: a stack of A, B, C returns B, C and leaves A.
    std::vector<std::shared_ptr<ViewController>> popped(stack_.begin() + 1, stack_.end());
    stack_.resize(1);
    for (auto& controller : popped) release(*controller);
    lastTransition_ = animated;
    tellWillShow(animated);
    show(stack_.front(), animated);
    tellDidShow(animated);
    return popped;
}

void NavigationController::loadView() {
    auto owner = std::static_pointer_cast<NavigationController>(weak_from_this().lock());
    // The stack view starts at the screen's application frame.
    setView(std::make_shared<StackView>(Screen::main().applicationFrame(), owner));
    if (auto top = topViewController()) show(top, Animated::No);
}

void NavigationController::viewWillAppear(Animated animated) {
    fitTopView();
    if (auto top = topViewController()) top->viewWillAppear(animated);
}

void NavigationController::show(const std::shared_ptr<ViewController>& controller,
                                Animated animated) {
    if (!isViewLoaded()) return;  // loadView shows the top controller
    auto shown = controller->view();
    // The frame is set before the view is added, so it arrives at the navigation view's size;
    // viewWillAppear is sent only when the navigation view is in a visible window.
    shown->setFrame(view()->bounds());
    view()->addSubview(shown);
    if (isViewInVisibleWindow()) controller->viewWillAppear(animated);
}

void NavigationController::hideTop() {
    auto top = topViewController();
    // A top whose view was never loaded has nothing to remove.
    if (top && top->isViewLoaded()) top->view()->removeFromSuperview();
}

void NavigationController::release(ViewController& controller) {
    controller.navigationController_ = nullptr;
}

void NavigationController::fitTopView() {
    auto top = topViewController();
    if (top && top->isViewLoaded() && isViewLoaded()) top->view()->setFrame(view()->bounds());
}

void NavigationController::tellWillShow(Animated animated) {
    if (auto delegate = delegate_.lock()) {
        delegate->navigationControllerWillShowViewController(*this, *stack_.back(), animated);
    }
}

void NavigationController::tellDidShow(Animated animated) {
    if (auto delegate = delegate_.lock()) {
        delegate->navigationControllerDidShowViewController(*this, *stack_.back(), animated);
    }
}

}  // namespace ui
