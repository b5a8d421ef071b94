/*
 * Pairs SuccessScreenViewController with a new BinDingSuccessView.
 */
#include "libs/ZEuser/security/BinDingSuccessViewController.h"

BinDingSuccessViewController::BinDingSuccessViewController()
    : SuccessScreenViewController(std::make_shared<BinDingSuccessView>()) {}
