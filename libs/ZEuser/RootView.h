#pragma once

#include <memory>

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

// Where the account library lays its overlay and sizes the screens it pushes: the view of the
// root controller of the application delegate's window. Class-level operations only; main
// thread only.
class RootView {
public:
    // Each empty without a delegate, a window or a root controller.
    static std::shared_ptr<ui::ViewController> controller();
    static std::shared_ptr<ui::View> view();
};
