#pragma once

#include <memory>

#include "libs/ZEuser/security/FsPwdView.h"
#include "libs/ZEuser/security/SuccessScreenViewController.h"

// The controller of FsPwdView. Main thread only.
class FsPwdViewController : public SuccessScreenViewController {
public:
    FsPwdViewController();
};
