#pragma once

#include <memory>

#include "libs/ZEuser/security/ChPwdView.h"
#include "libs/ZEuser/security/SuccessScreenViewController.h"

// The controller of ChPwdView. Main thread only.
class ChPwdViewController : public SuccessScreenViewController {
public:
    ChPwdViewController();
};
