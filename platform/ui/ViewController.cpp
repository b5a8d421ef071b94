/*
 * Manages one screen's view and the chain of controllers it presents modally. view() creates the
 * view lazily through loadView and viewDidLoad, and unloadView drops it again, but only outside a
 * window. presentViewController links two controllers (strong presented_, weak presenting_) and
 * lays the presented view over the root of the presenter's tree. dismissViewController unlinks
 * everything above the receiver through dropPresented. Both defer their completion through
 * scheduleCompletion.
 */
#include "platform/ui/ViewController.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Device.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace ui {

// An override of loadView that sets no view still gets a plain one, and viewDidLoad runs only
// after view_ is set, so it can call view() again without a second load.
std::shared_ptr<View> ViewController::view() {
    if (!view_) {
        loadView();
        if (!view_) view_ = std::make_shared<View>(Screen::main().applicationFrame());
        viewDidLoad();
    }
    return view_;
}

void ViewController::loadView() {
    view_ = std::make_shared<View>(Screen::main().applicationFrame());
}

void ViewController::unloadView() {
    if (!view_) return;
    if (view_->window()) {
        ns::log("view controller: refused to unload a view that is in a window");
        return;
    }
    view_->removeFromSuperview();
    view_.reset();
    viewDidUnload();
}

unsigned ViewController::supportedInterfaceOrientations() const {
    return Device::current().userInterfaceIdiom() == UserInterfaceIdiom::Phone
               ? kInterfaceOrientationMaskAllButUpsideDown
               : kInterfaceOrientationMaskAll;
}

bool ViewController::isViewInVisibleWindow() const {
    if (!view_) return false;
    auto window = view_->window();
    return window && !window->isHidden();
}

void ViewController::presentViewController(std::shared_ptr<ViewController> controller,
                                           Animated animated, std::function<void()> completion) {
    // A controller not owned by a std::shared_ptr locks to nothing here and the call quietly does
    // nothing, as it does when asked to present null or itself.
    auto self = weak_from_this().lock();
    if (!controller || !self || controller == self) return;
    if (presented_ || controller->presenting_.lock()) {
        ns::log("view controller: refused a presentation while one is shown");
        return;
    }
    presented_ = controller;
    controller->presenting_ = self;
    auto presentedView = controller->view();
    std::shared_ptr<View> root = view();
    while (auto parent = root->superview()) root = parent;
    presentedView->setFrame(root->bounds());
    root->addSubview(presentedView);
    if (controller->isViewInVisibleWindow()) controller->viewWillAppear(animated);
    scheduleCompletion(animated, std::move(completion));
}

void ViewController::dismissViewController(Animated animated, std::function<void()> completion) {
    if (!presented_) {
        if (auto presenting = presenting_.lock())
            presenting->dismissViewController(animated, std::move(completion));
        return;
    }
    // Holds this controller alive while dropPresented unlinks the chain.
    auto keep = weak_from_this().lock();
    dropPresented();
    scheduleCompletion(animated, std::move(completion));
}

void ViewController::dropPresented() {
    auto presented = std::move(presented_);
    presented_.reset();
    if (!presented) return;
    // Recurses first, so in a chain where A presents B and B presents C, dismissing from A removes
    // C's view before B's.
    presented->dropPresented();
    if (presented->view_) presented->view_->removeFromSuperview();
    presented->presenting_.reset();
}

void ViewController::scheduleCompletion(Animated animated, std::function<void()> completion) {
    if (!completion) return;
    Animator::shared().completeAfter(animated == Animated::Yes ? kTransitionDuration : 0,
                                     [completion = std::move(completion)](bool) { completion(); });
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    if (!navigationController_) return nullptr;
    return std::static_pointer_cast<NavigationController>(
        navigationController_->weak_from_this().lock());
}

}  // namespace ui
