#pragma once

#include "app/ZE_UpdataSDK.h"
#include "platform/ui/AlertViewDelegate.h"

// The version check that also answers the update alerts: the cancel button ("先更新") opens
// the install address, any other button ("先游戏") the account library's sign-in view.
class DownloadMyself : public ZE_UpdataSDK, public ui::AlertViewDelegate {
public:
    using ZE_UpdataSDK::ZE_UpdataSDK;

    void alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int buttonIndex) override;
};
