#pragma once

#include "libs/ZEuser/security/SuccessScreenView.h"

// The phone-bound success screen: "已成功绑定手机"; its button retitles the account menu's
// phone entry (the root of the stack, when it can) and returns to it.
class BinDingSuccessView : public SuccessScreenView {
public:
    BinDingSuccessView();
};
