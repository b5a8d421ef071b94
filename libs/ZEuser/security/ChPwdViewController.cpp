/*
 * Pairs SuccessScreenViewController with a new ChPwdView.
 */
#include "libs/ZEuser/security/ChPwdViewController.h"

ChPwdViewController::ChPwdViewController()
    : SuccessScreenViewController(std::make_shared<ChPwdView>()) {}
