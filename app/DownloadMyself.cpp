/*
 * Answers the update alert: the cancel button installs the new version, and any other button opens
 * the sign-in view.
 */
#include "app/DownloadMyself.h"

#include "libs/ZEuser/ZeUserSDK.h"
#include "platform/ui/AlertView.h"

void DownloadMyself::alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int buttonIndex) {
    if (buttonIndex == alert.cancelButtonIndex()) {
        installNewVersion();
        return;
    }
    ZeUserSDK::instance()->showLoginView();
}
