#include "libs/ZEuser/widgets/CustomField.h"

#include "platform/ui/Font.h"

namespace {

// Frames per device class; W and H are the field's size. With an icon, the inner field's
// width is reckoned from r, the point 10 right of the icon, even where it starts elsewhere.
struct FieldGeometry {
    double clearButtonWidth;               // at the right edge, full height
    double iconSlotWidth;                  // the icon is centred in this much of the left
    std::optional<double> innerXWithIcon;  // empty: r
    double innerXWithoutIcon;
    double innerYWithoutIcon;  // system 7 or later
    double innerYWithoutIconBefore7;
    double innerHeightWithoutIcon;   // the width is W, so the field reaches past the right edge
    std::optional<double> fontSize;  // set in every pass; empty: the platform's default
};

constexpr FieldGeometry kPhoneField{51, 32, 31, 10, 6, 14, 33, 14};
constexpr FieldGeometry kTabletField{81, 55, std::nullopt, 20, 15, 25, 44, std::nullopt};

constexpr double kGapRightOfIcon = 10;
constexpr double kInnerRiseOn7 = 10;      // above the icon's top from system 7 on
constexpr double kInnerExtraHeight = 20;  // over the icon's height

}  // namespace

CustomField::CustomField() : device_(AccountLook::deviceClass()) {
    dataInit();
}

CustomField::CustomField(std::shared_ptr<ui::Image> icon)
    : device_(AccountLook::deviceClass()), im_(std::make_shared<ui::ImageView>(std::move(icon))) {
    dataInit();
    addSubview(im_);
}

CustomField::~CustomField() {
    for (auto event : {ui::ControlEvent::EditingDidBegin, ui::ControlEvent::EditingChanged,
                       ui::ControlEvent::EditingDidEnd}) {
        textField_->removeTarget(this, event);
    }
    rightButtnClose_->removeTarget(this, ui::ControlEvent::TouchUpInside);
}

void CustomField::dataInit() {
    bgimage_ = std::make_shared<ui::ImageView>();
    rightButtnClose_ = std::make_shared<ui::Button>();
    rightButtnClose_->setHidden(true);
    rightCloseView_ =
        std::make_shared<ui::ImageView>(AccountLook::picture(device_, "16.png", "45.png"));
    rightButtnClose_->addSubview(rightCloseView_);
    textField_ = std::make_shared<ZEUITextField>();
    addSubview(bgimage_);
    addSubview(textField_);
    addSubview(rightButtnClose_);

    textField_->addTarget(
        this, [this](ui::Control&) { clickFiled(*textField_); }, ui::ControlEvent::EditingDidBegin);
    textField_->addTarget(
        this, [this](ui::Control&) { changeText(*textField_); }, ui::ControlEvent::EditingChanged);
    textField_->addTarget(
        this, [this](ui::Control&) { moveOut(*textField_); }, ui::ControlEvent::EditingDidEnd);
    rightButtnClose_->addTarget(
        this, [this](ui::Control&) { clickClose(*rightButtnClose_); },
        ui::ControlEvent::TouchUpInside);
}

std::string CustomField::getStr() const {
    return textField_->text();
}

void CustomField::setStr(std::string text) {
    textField_->setText(std::move(text));
}

void CustomField::setPlaceholder(std::optional<std::string> placeholder) {
    textField_->setPlaceholder(std::move(placeholder));
}

void CustomField::clickFiled(ui::TextField& sender) {
    showCloseWhenThereIsText();
    // A field without a placeholder stores nothing, so the next begin tries again.
    if (!placeholder_) placeholder_ = textField_->placeholder();
    sender.setPlaceholder("");
}

void CustomField::changeText(ui::TextField&) {
    showCloseWhenThereIsText();
}

void CustomField::moveOut(ui::TextField& sender) {
    sender.setPlaceholder(placeholder_);
    rightButtnClose_->setHidden(true);
}

void CustomField::clickClose(ui::Button& sender) {
    textField_->setText("");
    sender.setHidden(true);
}

void CustomField::showCloseWhenThereIsText() {
    if (!textField_->text().empty()) rightButtnClose_->setHidden(false);
}

void CustomField::layoutSubviews() {
    const auto& geometry = AccountLook::byDeviceClass(device_, kPhoneField, kTabletField);
    const double width = ui::truncated(bounds().width());
    const double height = ui::truncated(bounds().height());
    bgimage_->setFrame(ui::Rect(0, 0, width, height));

    const double buttonWidth = geometry.clearButtonWidth;
    rightButtnClose_->setFrame(ui::Rect(width - buttonWidth, 0, buttonWidth, height));
    // The clear picture alone is placed at its exact half size, without truncation.
    const ui::Size close = ui::Image::sizeOf(rightCloseView_->image());
    rightCloseView_->setFrame(ui::Rect((buttonWidth - close.width * 0.5) * 0.5,
                                       (height - close.height * 0.5) * 0.5, close.width * 0.5,
                                       close.height * 0.5));

    layoutInnerField(width, height);
    if (geometry.fontSize) textField_->setFont(ui::Font::systemFont(*geometry.fontSize));
}

void CustomField::layoutInnerField(double width, double height) {
    const auto& geometry = AccountLook::byDeviceClass(device_, kPhoneField, kTabletField);
    const bool system7 = AccountLook::isSystem7OrLater();
    if (!im_) {
        textField_->setFrame(
            ui::Rect(geometry.innerXWithoutIcon,
                     system7 ? geometry.innerYWithoutIcon : geometry.innerYWithoutIconBefore7,
                     width, geometry.innerHeightWithoutIcon));
        return;
    }
    const ui::Size half = AccountLook::halfSize(im_->image());
    const ui::Rect icon((geometry.iconSlotWidth - half.width) * 0.5, (height - half.height) * 0.5,
                        half.width, half.height);
    im_->setFrame(icon);
    const double r = ui::truncated(icon.maxX() + kGapRightOfIcon);
    textField_->setFrame(ui::Rect(geometry.innerXWithIcon.value_or(r),
                                  system7 ? icon.y() - kInnerRiseOn7 : icon.y(), width - r,
                                  half.height + kInnerExtraHeight));
}
