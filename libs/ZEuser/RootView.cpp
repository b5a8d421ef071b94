/*
 * Walks from the application delegate to its window, then to the window's root controller.
 */
#include "libs/ZEuser/RootView.h"

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

std::shared_ptr<ui::ViewController> RootView::controller() {
    const auto delegate = ui::Application::shared().delegate();
    // Each missing link ends the walk with nullptr, so callers need only check the result.
    const auto window = delegate ? delegate->window() : nullptr;
    return window ? window->rootViewController() : nullptr;
}

std::shared_ptr<ui::View> RootView::view() {
    const auto root = controller();
    return root ? root->view() : nullptr;
}
