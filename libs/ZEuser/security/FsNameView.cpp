/*
 * Describes the user-name-sent success screen entirely as data: a SuccessScreenConfig with title,
 * pictures, two text lines and the close action, plus one SuccessLayout per screen column. The
 * SuccessScreenView base turns this into views, and the constructor only passes the config.
 */
#include "libs/ZEuser/security/FsNameView.h"

namespace {

using Top = SuccessPlacement::Top;

// A wide phone shrinks both lines to 17 points for good and centres the picture as if it were
// 103 wide while it is 107 wide; tablets have one layout.
const SuccessLayout kPhoneTall{.logo = {Top::Below, 0, 130, 130},
                               .tipSuccess = {Top::Below, -5, std::nullopt, 19},
                               .tipSuggest = SuccessPlacement{Top::Below, 12, 230, 33},
                               .actionBtn = {Top::Below, 26, 255, 50}};
const SuccessLayout kPhoneWide{.logo = {Top::Below, 0, 107, 103, 103},
                               .tipSuccess = {Top::Below, -5, std::nullopt, 16},
                               .tipSuggest = SuccessPlacement{Top::Below, 5, 324, 16},
                               .actionBtn = {Top::Below, 47, 349, 37},
                               .labelFont = 17};
const SuccessLayout kTablet{.logo = {Top::Below, 0, 250, 250},
                            .tipSuccess = {Top::Below, -5, std::nullopt, 34},
                            .tipSuggest = SuccessPlacement{Top::Below, 12, 565, 34},
                            .actionBtn = {Top::Below, 26, 590, 80}};

// The second line is fixed sample text, not the number actually sent. The layouts run tall phone,
// wide phone, then kTablet for both tablet columns. Button fonts are left unset on both device
// classes, unlike the password screen.
const SuccessScreenConfig kScreen{
    .title = "帐号找回",
    .logo = {"findYes.png", "findYes.png", "findYes_iPad.png", "findYes_iPad.png"},
    .buttonBackground = {"confirmBtn2.png", "confirmBtn2.png", "2.png", "2.png"},
    .tipSuccess = {.text = "已将账号发送到", .phoneFont = 18, .tabletFont = 30},
    .tipSuggest = SuccessLabel{.text = "手机号134-1234-1234上",
                               .phoneFont = 18,
                               .tabletFont = 30,
                               .lines = 2,
                               .alignment = ui::TextAlignment::Center},
    .phoneButtonFont = std::nullopt,
    .tabletButtonFont = std::nullopt,
    .layoutRule = SecurityLook::LayoutRule::PhoneProportions,
    .layouts = {kPhoneTall, kPhoneWide, kTablet, kTablet},
    .action = SuccessAction::CloseView,
};

}  // namespace

FsNameView::FsNameView() : SuccessScreenView(kScreen) {}
