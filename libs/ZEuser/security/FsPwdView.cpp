/*
 * Describes the password-reset success screen as data: one line, no suggestion line and a button
 * posting the review action. Frames are chosen by device class alone.
 */
#include "libs/ZEuser/security/FsPwdView.h"

namespace {

using Top = SuccessPlacement::Top;

// Frames by device class only.
const SuccessLayout kPhone{.logo = {Top::Below, 0, 130, 130},
                           .tipSuccess = {Top::Below, -5, std::nullopt, 19},
                           .tipSuggest = std::nullopt,
                           .actionBtn = {Top::Below, 71, 255, 50}};
// On a tablet the line starts 20 under the logo, while the phone's starts 5 above its foot.
const SuccessLayout kTablet{.logo = {Top::Below, 0, 130, 130},
                            .tipSuccess = {Top::Below, 20, std::nullopt, 80},
                            .tipSuggest = std::nullopt,
                            .actionBtn = {Top::Below, 91, 590, 80}};

// Uses the same button pictures as the name screen, but sets button fonts of 18 on phones and 28
// on tablets.
const SuccessScreenConfig kScreen{
    .title = "找回密码",
    .logo = {"changePwdYes.png", "changePwdYes.png", "changePwdYes_iPad.png",
             "changePwdYes_iPad.png"},
    .buttonBackground = {"confirmBtn2.png", "confirmBtn2.png", "2.png", "2.png"},
    .tipSuccess = {.text = "密码已经成功重置", .phoneFont = 18, .tabletFont = 30},
    .tipSuggest = std::nullopt,
    .phoneButtonFont = 18,
    .tabletButtonFont = 28,
    .layoutRule = SecurityLook::LayoutRule::DeviceOnly,
    .layouts = {kPhone, kPhone, kTablet, kTablet},
    .action = SuccessAction::Review,
};

}  // namespace

FsPwdView::FsPwdView() : SuccessScreenView(kScreen) {}
