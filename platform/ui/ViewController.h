#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Animated.h"
#include "platform/ui/View.h"

namespace ui {

class NavigationController;

// The controller of one screen. It owns its view, which it creates on first use (loadView,
// then viewDidLoad). It owns the controller it presents modally; the presented one points back
// weakly. Main thread only; controllers live in std::shared_ptr.
class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    // How long an animated presentation or dismissal takes before its completion runs.
    static constexpr double kTransitionDuration = 0.3;

    ViewController() = default;
    virtual ~ViewController() = default;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    std::shared_ptr<View> view();
    bool isViewLoaded() const { return view_ != nullptr; }
    // Installs a view made elsewhere (no viewDidLoad follows).
    void setView(std::shared_ptr<View> view) { view_ = std::move(view); }
    // Drops a view that is in no window, then viewDidUnload; refused and logged while the view
    // is in a window. The next use of view() loads a new one.
    void unloadView();

    // The default view is a plain one on the screen's application frame.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(Animated) {}
    virtual void viewDidUnload() {}
    virtual void didReceiveMemoryWarning() {}
    virtual bool shouldAutorotate() const { return true; }
    // A mask of InterfaceOrientationMask: all but upside-down on a phone, all on a tablet.
    virtual unsigned supportedInterfaceOrientations() const;

    // Shows the controller's view over the whole tree this controller's view is in (sized to its
    // root), on top. Refused and logged while this controller already presents one, or when the
    // controller is presented elsewhere. The completion runs after kTransitionDuration when
    // animated, else on the next turn of the main run loop.
    void presentViewController(std::shared_ptr<ViewController> controller, Animated animated,
                               std::function<void()> completion = {});
    // Dismisses what this controller presents (and what that one presents), or, called on a
    // presented controller, itself. Completion timing as for presenting.
    void dismissViewController(Animated animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
    std::shared_ptr<ViewController> presentingViewController() const { return presenting_.lock(); }

    // The navigation controller whose stack holds this controller.
    std::shared_ptr<NavigationController> navigationController() const;

    // The controllers shown inside this one (a navigation stack), for walks of the tree.
    virtual std::vector<std::shared_ptr<ViewController>> childViewControllers() const { return {}; }

    // True when the view is loaded and lies in a visible window.
    bool isViewInVisibleWindow() const;

private:
    friend class NavigationController;
    static void scheduleCompletion(Animated animated, std::function<void()> completion);
    void dropPresented();

    std::shared_ptr<View> view_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    NavigationController* navigationController_ = nullptr;  // cleared by the navigation controller
};

}  // namespace ui
