/*
 * Lays a text field over a picture. Each layoutSubviews stretches the picture to the bounds and
 * insets the field by 11 and 5 on each side, so a 200 by 40 view holds a 178 by 30 field at (11,
 * 5).
 */
#include "libs/ZEpay/widgets/CustomTextFieldEx.h"

namespace {

// The field keeps clear of the picture's frame.
constexpr double kFieldInsetX = 11;
constexpr double kFieldInsetY = 5;

}  // namespace

CustomTextFieldEx::CustomTextFieldEx()
    : bgView_(std::make_shared<ui::ImageView>()), textField_(std::make_shared<ui::TextField>()) {
    addSubview(bgView_);
    addSubview(textField_);
}

void CustomTextFieldEx::setBackground(std::shared_ptr<ui::Image> image) {
    bgView_->setImage(std::move(image));
}

void CustomTextFieldEx::layoutSubviews() {
    const ui::Size own = bounds().size;
    bgView_->setFrame(ui::Rect({}, own));
    textField_->setFrame(ui::Rect(kFieldInsetX, kFieldInsetY, own.width - 2 * kFieldInsetX,
                                  own.height - 2 * kFieldInsetY));
}
