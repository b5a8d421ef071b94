#include "libs/ZEuser/widgets/CustomTopView.h"

#include "platform/ui/Color.h"

namespace {

// Frames per device class; W and H are the bar's size, lw the title's measured width.
struct TopGeometry {
    double backButtonWidth;  // at the left, full height
    double arrowX;           // within the back button, centred vertically
    ui::Size arrow;
    double logoSide;  // logo and title are as high as the logo is wide
    double logoGap;   // between logo and title
};

constexpr TopGeometry kPhoneTop{53, 18, {26, 23}, 20, 6.5};
constexpr TopGeometry kTabletTop{100, 35, {53, 39}, 35, 11.5};

constexpr double kCapWidth = 10;
constexpr double kCapHeight = 10;

// The phone's landscape bar has a picture of its own that does not stretch.
std::shared_ptr<ui::Image> barPicture(AccountLook::DeviceClass device) {
    const bool stretches =
        device == AccountLook::DeviceClass::Tablet || AccountLook::isStatusBarPortrait();
    auto picture =
        AccountLook::picture(device, stretches ? "topBg.png" : "topbg1.png", "topBg_iPad.png");
    return picture && stretches ? picture->stretchable(kCapWidth, kCapHeight) : picture;
}

}  // namespace

CustomTopView::CustomTopView()
    : device_(AccountLook::deviceClass()),
      strLabel_(std::make_shared<ui::Label>()),
      iconImg_(std::make_shared<ui::ImageView>(
          AccountLook::picture(device_, "logo.png", "logo_iPad.png"))),
      btnImg_(std::make_shared<ui::ImageView>(
          AccountLook::picture(device_, "goback.png", "goback_iPad.png"))),
      backBtn_(std::make_shared<ui::Button>()) {
    setImage(barPicture(device_));
    setUserInteractionEnabled(true);  // for the back button

    strLabel_->setBackgroundColor(ui::Color::clear());
    strLabel_->setTextColor(ui::Color::rgb255(38, 38, 38, 0.8));
    strLabel_->setFont(AccountLook::systemFont(device_, 18, 30));
    strLabel_->setNumberOfLines(1);
    iconImg_->setBackgroundColor(ui::Color::clear());
    backBtn_->addSubview(btnImg_);
    backBtn_->setHidden(true);

    addSubview(strLabel_);
    addSubview(iconImg_);
    addSubview(backBtn_);
}

void CustomTopView::setLabelName(std::string text) {
    strLabel_->setText(std::move(text));
    setNeedsLayout();
}

void CustomTopView::layoutSubviews() {
    const auto& geometry = AccountLook::byDeviceClass(device_, kPhoneTop, kTabletTop);
    const double width = ui::truncated(bounds().width());
    const double height = ui::truncated(bounds().height());

    backBtn_->setFrame(ui::Rect(0, 0, geometry.backButtonWidth, height));
    btnImg_->setFrame(ui::Rect(geometry.arrowX, (height - geometry.arrow.height) * 0.5,
                               geometry.arrow.width, geometry.arrow.height));

    // A title wider than the bar pushes the logo past the left edge; nothing is shortened.
    strLabel_->sizeToFit();
    const double titleWidth = ui::truncated(strLabel_->frame().width());
    const double side = geometry.logoSide;
    const ui::Rect logo((width - side - titleWidth - geometry.logoGap) * 0.5, (height - side) * 0.5,
                        side, side);
    iconImg_->setFrame(logo);
    strLabel_->setFrame(ui::Rect(logo.x() + side + geometry.logoGap, logo.y(), titleWidth, side));
}
