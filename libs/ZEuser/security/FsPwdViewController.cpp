#include "libs/ZEuser/security/FsPwdViewController.h"

FsPwdViewController::FsPwdViewController()
    : SuccessScreenViewController(std::make_shared<FsPwdView>()) {}
