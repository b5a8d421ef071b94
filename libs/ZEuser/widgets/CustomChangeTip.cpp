/*
 * Fills the shared prompt dialog with the trial-account text and two buttons, each of which only
 * posts a notification. The close button is added to the prompt itself rather than the panel.
 * Layout takes the panel rectangle from layoutPanel and the fixed frames for the device class.
 */
#include "libs/ZEuser/widgets/CustomChangeTip.h"

#include "platform/foundation/NotificationCenter.h"

namespace {

// The message and buttons in the panel; the close button in the prompt, from the panel's
// top-left corner.
struct ChangeTipGeometry {
    ui::Rect message;
    ui::Rect left;
    ui::Rect right;
    ui::Rect closeFromPanel;
    ui::Rect closePicture;  // in the close button
};
// On a phone the close button sits 256.5 right of the panel's left edge and 15 above its top.
const ChangeTipGeometry kPhoneGeometry{{28.75, 84.5, 237.25, 40},
                                       {27.75, 154.5, 116.5, 33.5},
                                       {157.25, 154.5, 116.5, 33.5},
                                       {256.5, -15, 50, 50},
                                       {7.75, 7.75, 34.5, 34.5}};
const ChangeTipGeometry kTabletGeometry{{77, 174.5, 509, 70},
                                        {67, 303.5, 251, 76.5},
                                        {359, 303.5, 251, 76.5},
                                        {612, -21, 70, 70},
                                        {8, 8, 54, 54}};

}  // namespace

// The base gets the two button titles; the message may wrap to two lines.
CustomChangeTip::CustomChangeTip() : PromptDialogView("立即注册", "注册全新账号") {
    titleLabel()->setNumberOfLines(2);
    titleLabel()->setTextColor(ui::Color::rgb255(38, 38, 38, 0.8));
    titleLabel()->setText("检测到您曾经使用过试玩账号,  是否将其注册为正式账号并保留您的游戏数据?");
    addSubview(btnClose());
}

void CustomChangeTip::nextBtn() {
    // The value from keepAlive is held until post returns, and the observers run inside that call.
    auto keep = keepAlive();
    ns::NotificationCenter::defaultCenter().post(kChangeNotification);
}

void CustomChangeTip::regBtn() {
    auto keep = keepAlive();
    ns::NotificationCenter::defaultCenter().post(kNewNotification);
}

void CustomChangeTip::layoutSubviews() {
    const ui::Rect panel = layoutPanel();
    const ChangeTipGeometry& geometry =
        AccountLook::byDeviceClass(device_, kPhoneGeometry, kTabletGeometry);
    // Message and buttons take their frames as given. Only the close button, which was added to
    // the prompt, is shifted by the panel's origin.
    titleLabel()->setFrame(geometry.message);
    btnLeft()->setFrame(geometry.left);
    btnRight()->setFrame(geometry.right);
    btnClose()->setFrame(
        ui::Rect(panel.x() + geometry.closeFromPanel.x(), panel.y() + geometry.closeFromPanel.y(),
                 geometry.closeFromPanel.width(), geometry.closeFromPanel.height()));
    imgClose()->setFrame(geometry.closePicture);
}
