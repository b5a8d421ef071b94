#include "platform/ui/Application.h"

namespace ui {

Application& Application::shared() {
    static Application application;
    return application;
}

void Application::reset() {
    statusBarStyle_ = StatusBarStyle::Default;
    statusBarHidden_ = false;
    statusBarOrientation_ = InterfaceOrientation::Portrait;
}

}  // namespace ui
