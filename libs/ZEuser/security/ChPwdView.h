#pragma once

#include "libs/ZEuser/security/SuccessScreenView.h"

// The password-changed success screen: "密码已经成功重置"; its button posts "NOTF_REVIEW".
class ChPwdView : public SuccessScreenView {
public:
    ChPwdView();
};
