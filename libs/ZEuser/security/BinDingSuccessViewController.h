/*
 * The phone-bound success screen's controller, whose view is made in its constructor.
 */
#pragma once

#include <memory>

#include "libs/ZEuser/security/BinDingSuccessView.h"
#include "libs/ZEuser/security/SuccessScreenViewController.h"

// The controller of BinDingSuccessView. Main thread only.
class BinDingSuccessViewController : public SuccessScreenViewController {
public:
    BinDingSuccessViewController();

    std::shared_ptr<BinDingSuccessView> bdView() const {
        // The cast holds because the constructor always passes a BinDingSuccessView.
        return std::static_pointer_cast<BinDingSuccessView>(successView());
    }
};
