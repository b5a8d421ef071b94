#pragma once

#include "libs/ZEuser/security/SuccessScreenView.h"

// The password-reset success screen: "密码已经成功重置"; its button posts "NOTF_REVIEW".
class FsPwdView : public SuccessScreenView {
public:
    FsPwdView();
};
