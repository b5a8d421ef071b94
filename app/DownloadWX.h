#pragma once

#include "platform/ui/AlertViewDelegate.h"

// Answers the alert that a share needs WeChat: whatever the button, WeChat's install page
// opens.
class DownloadWX : public ui::AlertViewDelegate {
public:
    void alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int buttonIndex) override;
};
