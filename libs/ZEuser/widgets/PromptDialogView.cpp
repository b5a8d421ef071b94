/*
 * Builds the shared prompt shell: a dimming layer that holds a panel picture, which in turn holds
 * the header picture and label, the message label and the left and right buttons. The close button
 * and its picture are made here but placed by the subclass. The left, right and close buttons are
 * wired to `nextBtn`, `regBtn` and `hiddenTip`. Subclasses call `layoutPanel` from their own
 * layout and place the rest inside the frame it returns.
 */
#include "libs/ZEuser/widgets/PromptDialogView.h"

namespace {

struct PanelGeometry {
    ui::Size panel;
    ui::Rect header;  // picture and label alike, in the panel
};
// The header starts 6.75 in and is 288 wide, leaving 6.75 on the right of the 301.5 panel, so it
// is centred. The tablet's 7 + 663 + 7 = 677 does the same.
const PanelGeometry kPhonePanel{{301.5, 217.5}, {6.75, 0, 288, 37.5}};
const PanelGeometry kTabletPanel{{677, 458.5}, {7, 0, 663, 90.5}};

}  // namespace

PromptDialogView::PromptDialogView(const std::string& leftTitle, const std::string& rightTitle)
    : device_(AccountLook::deviceClass()),
      bgImg_(std::make_shared<ui::ImageView>(
          AccountLook::picture(device_, "mandatoryBg.png", "mandatoryBg_iPad.png"))),
      topBgImg_(std::make_shared<ui::ImageView>(
          AccountLook::picture(device_, "mandatoryTop.png", "mandatorytopipad.png"))),
      topLabel_(std::make_shared<ui::Label>()),
      titleLabel_(std::make_shared<ui::Label>()),
      btnLeft_(std::make_shared<ui::Button>()),
      btnRight_(std::make_shared<ui::Button>()),
      btnClose_(std::make_shared<ui::Button>()),
      imgClose_(std::make_shared<ui::ImageView>(
          AccountLook::picture(device_, "mandatoryClose.png", "mandatoryCloseiPad.png"))) {
    // Stays hidden until a subclass's show call clears the flag.
    setHidden(true);
    // Enabled so the dim layer takes touches meant for the views below it.
    setUserInteractionEnabled(true);
    setBackgroundColor(ui::Color::white(0, 0.3));

    // Enabled so that touches can reach the buttons placed inside the panel.
    bgImg_->setUserInteractionEnabled(true);
    addSubview(bgImg_);

    topLabel_->setText("温馨提示");
    topLabel_->setTextAlignment(ui::TextAlignment::Center);
    topLabel_->setBackgroundColor(ui::Color::clear());
    topLabel_->setFont(AccountLook::systemFont(device_, 16, 28));

    titleLabel_->setBackgroundColor(ui::Color::clear());
    titleLabel_->setFont(messageFont());

    styleButton(*btnLeft_, leftTitle,
                AccountLook::picture(device_, "mandatoryBtnLeft.png", "mandatoryBtnLeft_iPad.png"))
        .addTarget(
            this, [this](ui::Control&) { nextBtn(); }, ui::ControlEvent::TouchUpInside);
    styleButton(*btnRight_, rightTitle,
                AccountLook::picture(device_, "mandatoryBtnRight.png", "mandatorybtnrightipad.png"))
        .addTarget(
            this, [this](ui::Control&) { regBtn(); }, ui::ControlEvent::TouchUpInside);
    btnClose_->addTarget(
        this, [this](ui::Control&) { hiddenTip(); }, ui::ControlEvent::TouchUpInside);
    btnClose_->addSubview(imgClose_);

    // Added in this order, so the header label draws over the header picture.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             topBgImg_, topLabel_, titleLabel_, btnLeft_, btnRight_}) {
        bgImg_->addSubview(view);
    }
}

void PromptDialogView::hiddenTip() {
    setHidden(true);
}

ui::Button& PromptDialogView::styleButton(ui::Button& button, const std::string& title,
                                          std::shared_ptr<ui::Image> background) const {
    // Returns the same button so that the caller can chain `addTarget`.
    button.setTitle(title, ui::ControlState::Normal);
    button.setTitleColor(ui::Color::white(1), ui::ControlState::Normal);
    button.titleLabel()->setFont(AccountLook::systemFont(device_, 18, 28));
    button.setBackgroundImage(std::move(background), ui::ControlState::Normal);
    return button;
}

ui::Rect PromptDialogView::layoutPanel() {
    const PanelGeometry& geometry = AccountLook::byDeviceClass(device_, kPhonePanel, kTabletPanel);
    // Sizes are cut to whole points: bounds of 320.6 by 480 become 320 by 480, which puts the
    // phone panel at x = (320 - 301.5) * 0.5 = 9.25 and y = (480 - 217.5) * 0.5 = 131.25.
    const ui::Size area = ui::truncated(bounds().size);
    const ui::Rect panel((area.width - geometry.panel.width) * 0.5,
                         (area.height - geometry.panel.height) * 0.5, geometry.panel.width,
                         geometry.panel.height);
    bgImg_->setFrame(panel);
    // The header picture and header label share one frame, in panel coordinates.
    topBgImg_->setFrame(geometry.header);
    topLabel_->setFrame(geometry.header);
    return panel;
}
