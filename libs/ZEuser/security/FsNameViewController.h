/*
 * Success-screen controller built on FsNameView; fnv casts the base's stored view back to that
 * type.
 */
#pragma once

#include <memory>

#include "libs/ZEuser/security/FsNameView.h"
#include "libs/ZEuser/security/SuccessScreenViewController.h"

// The controller of FsNameView. Main thread only.
class FsNameViewController : public SuccessScreenViewController {
public:
    FsNameViewController();

    std::shared_ptr<FsNameView> fnv() const {
        return std::static_pointer_cast<FsNameView>(successView());
    }
};
