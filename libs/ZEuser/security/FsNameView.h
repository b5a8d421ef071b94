#pragma once

#include "libs/ZEuser/security/SuccessScreenView.h"

// The user-name-sent screen: "已将账号发送到" and a fixed sample number; its button posts
// "NOTF_CLOSEVIEW".
class FsNameView : public SuccessScreenView {
public:
    FsNameView();
};
