#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace ui {

class ViewController;

// The root of the view tree on screen. Hidden until made visible. Its root controller's view
// fills it; the view is put in when the window is visible (or becomes so).
class Window : public View {
public:
    explicit Window(const Rect& frame);

    std::shared_ptr<ViewController> rootViewController() const { return rootViewController_; }
    void setRootViewController(std::shared_ptr<ViewController> controller);

    // Becomes the application's key window and shows itself with its root controller's view.
    void makeKeyAndVisible();
    bool isKeyWindow() const;

private:
    void showRootView();

    std::shared_ptr<ViewController> rootViewController_;
};

}  // namespace ui
