/*
 * Wraps a new FsNameView in the shared success-screen controller.
 */
#include "libs/ZEuser/security/FsNameViewController.h"

FsNameViewController::FsNameViewController()
    : SuccessScreenViewController(std::make_shared<FsNameView>()) {}
