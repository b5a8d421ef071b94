/*
 * Opens the install page that WeChat's kit gives, whichever button dismissed the alert.
 */
#include "app/DownloadWX.h"

#include "platform/kits/Services.h"
#include "platform/ui/Application.h"

void DownloadWX::alertViewDidDismissWithButtonIndex(ui::AlertView&, int) {
    ui::Application::shared().openURL(kits::Services::current().weChat->installPageUrl());
}
