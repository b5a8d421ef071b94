/*
 * A window starts hidden and puts its root controller's view in only once it is visible.
 * setRootViewController swaps controllers and shows the new view at once if the window is visible,
 * makeKeyAndVisible reveals the window, and showRootView does the sizing and insertion.
 */
#include "platform/ui/Window.h"

#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"

namespace ui {

Window::Window(const Rect& frame) : View(frame) {
    setHidden(true);
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    if (controller == rootViewController_) return;
    // isViewLoaded is checked first because view() would load a view just to remove it.
    if (rootViewController_ && rootViewController_->isViewLoaded()) {
        auto old = rootViewController_->view();
        if (old->superview().get() == this) old->removeFromSuperview();
    }
    rootViewController_ = std::move(controller);
    if (!isHidden()) showRootView();
}

void Window::makeKeyAndVisible() {
    auto self = std::static_pointer_cast<Window>(weak_from_this().lock());
    Application::shared().setKeyWindow(self);
    if (!isHidden()) return;
    setHidden(false);
    showRootView();
}

bool Window::isKeyWindow() const {
    return Application::shared().keyWindow().get() == this;
}

void Window::showRootView() {
    if (!rootViewController_) return;
    // keep holds the controller alive through view loading and viewWillAppear.
    auto keep = rootViewController_;
    auto rootView = keep->view();
    rootView->setFrame(bounds());
    addSubview(rootView);
    keep->viewWillAppear(Animated::No);
}

}  // namespace ui
