#pragma once

#include "platform/ui/InterfaceOrientation.h"

namespace ui {

// The phone's numbering.
enum class StatusBarStyle { Default = 0, LightContent = 1 };

// The application object: one per process. Main thread only.
class Application {
public:
    static Application& shared();

    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle style) { statusBarStyle_ = style; }
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden) { statusBarHidden_ = hidden; }
    InterfaceOrientation statusBarOrientation() const { return statusBarOrientation_; }
    void setStatusBarOrientation(InterfaceOrientation orientation) { statusBarOrientation_ = orientation; }

    // Everything back to a fresh start (test fixtures).
    void reset();

private:
    Application() = default;

    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    bool statusBarHidden_ = false;
    InterfaceOrientation statusBarOrientation_ = InterfaceOrientation::Portrait;
};

}  // namespace ui
