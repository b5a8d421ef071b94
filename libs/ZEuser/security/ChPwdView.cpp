/*
 * Describes the password-changed success screen as data for SuccessScreenView. Layouts go by
 * device class only, so both phone columns share kPhone and both tablet columns share kTablet.
 * There is no second line, and the button's action is Review.
 */
#include "libs/ZEuser/security/ChPwdView.h"

namespace {

using Top = SuccessPlacement::Top;

// Frames by device class only; on a phone the button stands at 0.6 of the main screen's height.
const SuccessLayout kPhone{.logo = {Top::Below, 0, 130, 130},
                           .tipSuccess = {Top::Below, -5, std::nullopt, 19},
                           .tipSuggest = std::nullopt,
                           .actionBtn = {Top::ScreenFraction, 0.6, 255, 50}};
// On a tablet the first line sits 20 under the picture and is 80 tall, against −5 and 19 on a
// phone.
const SuccessLayout kTablet{.logo = {Top::Below, 0, 250, 250},
                            .tipSuccess = {Top::Below, 20, std::nullopt, 80},
                            .tipSuggest = std::nullopt,
                            .actionBtn = {Top::FromBottom, 163, 590, 80}};

// The button background uses this screen's own pictures instead of SecurityLook::kConfirmButton.
const SuccessScreenConfig kScreen{
    .title = "修改密码",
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

ChPwdView::ChPwdView() : SuccessScreenView(kScreen) {}
