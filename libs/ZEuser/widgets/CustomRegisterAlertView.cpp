/*
 * Builds the registration prompt on the shared panel and switches it between three looks: the
 * trial suggestion with the left and right buttons, and the forced registration and a message,
 * which both show the wide button only. `showTip` and `showMessage` pick the text and buttons and
 * then unhide the prompt. `isShowMesClick_` records whether the wide button currently carries the
 * confirm action, and each show call enters or leaves that mode first so the button's title,
 * picture and action match the text. Every button action hides the prompt before it reports, and
 * holds a strong reference while it does. Layout centres the panel through the base class, then
 * stacks the message and the buttons inside it.
 */
#include "libs/ZEuser/widgets/CustomRegisterAlertView.h"

#include "libs/ZEuser/UserInfo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"

namespace {

constexpr const char* kRegisterTitle = "立即注册";
constexpr const char* kConfirmTitle = "确 定";
constexpr const char* kTrialText = "您当前为试玩模式, 为了确保您的账户安全, 建议立即注册正式账户!";
constexpr const char* kForcedText =
    "您的累积消费已超过30元, 为了确保您的游戏账户安全, 请立即注册正式账号后再登录游戏.";

// Frames in the panel. The buttons' row lies a fixed gap below the message label, whose height
// on tablets depends on the system version.
struct RegisterGeometry {
    ui::Rect message;  // its height is the one for systems other than 7
    // Replaces the message height when the system version starts with "7". On the phone it equals
    // the normal height, so only tablets change, from 90 to 100.
    double messageHeightOn7;
    double buttonsGap;
    double buttonHeight;
    double pairWidth;
    double leftX;
    double rightX;
    double wideX;
    double wideWidth;
    ui::Rect close;
    ui::Rect closePicture;  // in the close button
};
// Phone example: the message ends at 72.5 + 50 = 122.5, so the buttons' row starts at 122.5 + 30 =
// 152.5. The close button's negative y lifts it 15 points above the panel's top edge.
const RegisterGeometry kPhoneGeometry{.message = {36.75, 72.5, 230.5, 50},
                                      .messageHeightOn7 = 50,
                                      .buttonsGap = 30,
                                      .buttonHeight = 33.5,
                                      .pairWidth = 116.5,
                                      .leftX = 27.75,
                                      .rightX = 157.25,
                                      .wideX = 22,
                                      .wideWidth = 257.5,
                                      .close = {257.25, -15, 50, 50},
                                      .closePicture = {7.75, 7.75, 34.5, 34.5}};
// The close picture is placed as if it were 54 points wide, so it sits off centre.
const RegisterGeometry kTabletGeometry{.message = {77, 160.5, 509, 90},
                                       .messageHeightOn7 = 100,
                                       .buttonsGap = 59,
                                       .buttonHeight = 76.5,
                                       .pairWidth = 251,
                                       .leftX = 67,
                                       .rightX = 359,
                                       .wideX = 51.5,
                                       .wideWidth = 574,
                                       .close = {605, -22.4, 70, 70},
                                       .closePicture = {8, 8, 59, 59}};

}  // namespace

CustomRegisterAlertView::CustomRegisterAlertView()
    : PromptDialogView("下次再说", kRegisterTitle), btnAll_(std::make_shared<ui::Button>()) {
    // Up to three lines, wrapped between characters rather than at word boundaries.
    titleLabel()->setNumberOfLines(3);
    titleLabel()->setLineBreakMode(ui::LineBreakMode::CharacterWrap);
    titleLabel()->setTextAlignment(ui::TextAlignment::Left);
    titleLabel()->setTextColor(ui::Color::rgb255(38, 38, 38));

    // The wide button starts as a second "立即注册" that runs `regBtn`. It is added to the panel after
    // the base's subviews, so it lies above them.
    styleButton(*btnAll_, kRegisterTitle, wideButtonPicture())
        .addTarget(
            this, [this](ui::Control&) { regBtn(); }, ui::ControlEvent::TouchUpInside);
    bgImg()->addSubview(btnAll_);
    // The base makes the close button but leaves its placement to the subclass; here it goes into
    // the panel, and `layoutSubviews` sets its frame.
    bgImg()->addSubview(btnClose());
}

std::shared_ptr<ui::Image> CustomRegisterAlertView::wideButtonPicture() const {
    return AccountLook::picture(device_, "mandatoryBtnAll.png", "mandatoryBtnAll_iPad.png");
}

void CustomRegisterAlertView::showTip(int kind) {
    // Leaving message mode first restores the wide button's title, picture and action, and the
    // label's font and alignment, all of which `showMessage` changed.
    if (isShowMesClick_) leaveMessageMode();
    // Any kind but 1, such as 0 or 2, gives the forced registration, where the "下次再说" button is
    // hidden.
    if (kind == 1) {
        showButtons(Buttons::Pair);
        titleLabel()->setText(kTrialText);
    } else {
        showButtons(Buttons::Wide);
        titleLabel()->setText(kForcedText);
    }
    setHidden(false);
}

void CustomRegisterAlertView::showMessage(const std::string& message) {
    // Entered only on the first of several messages in a row; a later `showMessage` just replaces
    // the text, font and alignment.
    if (!isShowMesClick_) enterMessageMode();
    titleLabel()->setText(message);
    // Measured in UTF-16 units. Example: 8 units give size 18, centred; 15 give 18, left-aligned;
    // 25 give 13, left-aligned. The last argument stays 24 in every case.
    const std::size_t length = ns::Text::utf16Length(message);
    const double phoneSize = length <= 20 ? 18 : 13;
    titleLabel()->setFont(AccountLook::systemFont(device_, phoneSize, 24));
    titleLabel()->setTextAlignment(length <= 10 ? ui::TextAlignment::Center
                                                : ui::TextAlignment::Left);
    // Set after entering, so `enterMessageMode` does not run again until `showTip` clears the flag
    // through `leaveMessageMode`.
    isShowMesClick_ = true;
    setHidden(false);
}

// The wide button is set up for a message only once, so "确 定" never gets its action twice.
void CustomRegisterAlertView::enterMessageMode() {
    showButtons(Buttons::Wide);
    btnAll_->setBackgroundImage(ui::Image::named("ZE_userImg_iPad.bundle/btnallqueding.png"),
                                ui::ControlState::Normal);
    btnAll_->setTitle(kConfirmTitle, ui::ControlState::Normal);
    // This target's register action is removed before the confirm action is added, so a tap runs
    // only the confirm action and not both.
    btnAll_->removeTarget(this, ui::ControlEvent::TouchUpInside);
    btnAll_->addTarget(
        this, [this](ui::Control&) { popToContro(); }, ui::ControlEvent::TouchUpInside);
}

void CustomRegisterAlertView::leaveMessageMode() {
    btnAll_->setTitle(kRegisterTitle, ui::ControlState::Normal);
    btnAll_->setBackgroundImage(wideButtonPicture(), ui::ControlState::Normal);
    // The same swap in reverse, so the button runs only `regBtn` again.
    btnAll_->removeTarget(this, ui::ControlEvent::TouchUpInside);
    btnAll_->addTarget(
        this, [this](ui::Control&) { regBtn(); }, ui::ControlEvent::TouchUpInside);
    // Restores the base message font that `showMessage` replaced.
    titleLabel()->setFont(messageFont());
    titleLabel()->setTextAlignment(ui::TextAlignment::Left);
    isShowMesClick_ = false;
}

void CustomRegisterAlertView::showButtons(Buttons buttons) {
    // Pair shows the left and right buttons and hides the wide one; Wide does the opposite.
    btnLeft()->setHidden(buttons != Buttons::Pair);
    btnRight()->setHidden(buttons != Buttons::Pair);
    btnAll_->setHidden(buttons != Buttons::Wide);
}

void CustomRegisterAlertView::nextBtn() {
    // Keeps the prompt alive while the notification's observers run, since they may release it.
    auto keep = keepAlive();
    // Hidden before posting, so observers already find the prompt hidden.
    hiddenTip();
    ns::NotificationCenter::defaultCenter().post(kQuickLoginNotification);
}

void CustomRegisterAlertView::regBtn() {
    auto keep = keepAlive();
    hiddenTip();
    ns::NotificationCenter::defaultCenter().post(kRegisterNotification);
}

void CustomRegisterAlertView::popToContro() {
    auto keep = keepAlive();
    hiddenTip();
    // The delegate is held weakly; when it is gone, the tap only hides the prompt.
    if (auto delegate = delegate_.lock()) delegate->backToClick();
}

void CustomRegisterAlertView::layoutSubviews() {
    // Places the panel and header first; every frame below is relative to the panel.
    layoutPanel();
    const RegisterGeometry& geometry =
        AccountLook::byDeviceClass(device_, kPhoneGeometry, kTabletGeometry);
    ui::Rect message = geometry.message;
    // Only an initial of exactly "7" counts; on tablets the taller label moves the buttons down by
    // 10.
    if (UserInfo::systemVersionInitial() == "7") message.size.height = geometry.messageHeightOn7;
    titleLabel()->setFrame(message);

    // Tablet example: 160.5 + 90 + 59 = 309.5, or 319.5 on system 7. All three buttons share this
    // row, and `showButtons` decides which of them show.
    const double buttonsY = message.maxY() + geometry.buttonsGap;
    btnLeft()->setFrame(
        ui::Rect(geometry.leftX, buttonsY, geometry.pairWidth, geometry.buttonHeight));
    btnRight()->setFrame(
        ui::Rect(geometry.rightX, buttonsY, geometry.pairWidth, geometry.buttonHeight));
    btnAll_->setFrame(
        ui::Rect(geometry.wideX, buttonsY, geometry.wideWidth, geometry.buttonHeight));
    btnClose()->setFrame(geometry.close);
    // This frame is relative to the close button, not the panel.
    imgClose()->setFrame(geometry.closePicture);
}
