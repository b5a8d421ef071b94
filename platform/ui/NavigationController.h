#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Animated.h"
#include "platform/ui/NavigationControllerDelegate.h"
#include "platform/ui/ViewController.h"

namespace ui {

// A stack of controllers of which the top one shows its view inside this controller's view.
// It owns the controllers on its stack. Every view it shows (pushed, uncovered by a pop, the
// root when the navigation view loads or appears) takes the navigation view's bounds, whatever
// frame it had; so does the top view at each layout of the navigation view after its size
// changed. The navigation bar is only a flag: nothing is drawn for it and, like the phone's
// translucent bar that views extend under, it takes no room.
class NavigationController : public ViewController {
public:

    explicit NavigationController(std::shared_ptr<ViewController> rootViewController);
    ~NavigationController() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    std::shared_ptr<ViewController> topViewController() const;

    // Refused and logged for a controller already on this stack or on another one.
    void pushViewController(std::shared_ptr<ViewController> controller, Animated animated);
    // The controller taken off; empty when only the root is left.
    std::shared_ptr<ViewController> popViewController(Animated animated);
    // The controllers taken off, bottom first.
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(Animated animated);
    // How the latest push or pop went; empty before the first.
    std::optional<Animated> lastTransitionAnimation() const { return lastTransition_; }

    bool isNavigationBarHidden() const { return navigationBarHidden_; }
    void setNavigationBarHidden(bool hidden) { navigationBarHidden_ = hidden; }

    std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    void loadView() override;
    // Passes the appearance on to the top controller; subclasses call it.
    void viewWillAppear(Animated animated) override;
    std::vector<std::shared_ptr<ViewController>> childViewControllers() const override {
        return stack_;
    }

private:
    class StackView;
    void show(const std::shared_ptr<ViewController>& controller, Animated animated);
    void hideTop();
    void release(ViewController& controller);
    void fitTopView();
    void tellWillShow(Animated animated);
    void tellDidShow(Animated animated);

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::optional<Animated> lastTransition_;
    bool navigationBarHidden_ = false;
    std::weak_ptr<NavigationControllerDelegate> delegate_;
};

}  // namespace ui
