/*
 * Describes the phone-bound success screen as data and hands it to SuccessScreenView, which builds
 * and lays out the screen from it. The table holds one layout per column (tall phone, wide phone,
 * portrait tablet, landscape tablet), the picture and button background per column, the texts and
 * fonts of the two lines, and the button's action. Under the TabletStatusBar rule, a tablet's
 * column follows the status bar's orientation.
 */
#include "libs/ZEuser/security/BinDingSuccessView.h"

namespace {

using Top = SuccessPlacement::Top;

// A tall phone hangs the picture at 1.3 bar heights; on tablets the second line is centred as
// if 565 wide while it is 575 wide.
const SuccessLayout kPhoneTall{.logo = {Top::BarScaled, 1.3, 130, 130},
                               .tipSuccess = {Top::Below, -5, std::nullopt, 19},
                               .tipSuggest = SuccessPlacement{Top::Below, 12, 230, 50},
                               .actionBtn = {Top::FromBottom, 100.5, 255, 50}};
// A wide phone puts the picture straight under the element above it, with no gap. Its button
// stands 52.5 above the foot and is 349.5 by 37, wider and flatter than the tall phone's 255 by
// 50.
const SuccessLayout kPhoneWide{.logo = {Top::Below, 0, 130, 130},
                               .tipSuccess = {Top::Below, -5, std::nullopt, 19},
                               .tipSuggest = SuccessPlacement{Top::Below, 12, 249, 33},
                               .actionBtn = {Top::FromBottom, 52.5, 349.5, 37}};
// A portrait tablet leaves 60 above the picture, and a landscape tablet leaves 0. The pictures,
// second lines and fonts of the two tablet columns are the same; only the picture's gap and the
// button's frame differ.
const SuccessLayout kTabletPortrait{.logo = {Top::Below, 60, 250, 250},
                                    .tipSuccess = {Top::Below, -5, std::nullopt, 34},
                                    .tipSuggest = SuccessPlacement{Top::Below, 12, 575, 40, 565},
                                    .actionBtn = {Top::FromBottom, 162.5, 591.5, 79.5}};
const SuccessLayout kTabletLandscape{.logo = {Top::Below, 0, 250, 250},
                                     .tipSuccess = {Top::Below, -5, std::nullopt, 34},
                                     .tipSuggest = SuccessPlacement{Top::Below, 12, 575, 40, 565},
                                     .actionBtn = {Top::FromBottom, 163, 784, 80}};

// The first line and the button get no phone font, only a tablet font. The second line is limited
// to two lines on every device.
const SuccessScreenConfig kScreen{
    .title = "绑定手机号",
    .logo = {"bindingYes.png", "bindingYes.png", "bindingYesiPad.png", "bindingYesiPad.png"},
    .buttonBackground = SecurityLook::kConfirmButton,
    .tipSuccess = {.text = "已成功绑定手机",
                   .phoneFont = std::nullopt,
                   .tabletFont = 30,
                   .alignment = ui::TextAlignment::Center,
                   .lineBreak = ui::LineBreakMode::CharacterWrap},
    .tipSuggest = SuccessLabel{.text = "您可以同时使用账号或者手机号码登录游戏",
                               .phoneFont = 13,
                               .tabletFont = 30,
                               .lines = 2},
    .phoneButtonFont = std::nullopt,
    .tabletButtonFont = 28,
    .layoutRule = SecurityLook::LayoutRule::TabletStatusBar,
    .layouts = {kPhoneTall, kPhoneWide, kTabletPortrait, kTabletLandscape},
    .action = SuccessAction::BoundPhone,
};

}  // namespace

// All building and layout happens in SuccessScreenView, from kScreen.
BinDingSuccessView::BinDingSuccessView() : SuccessScreenView(kScreen) {}
