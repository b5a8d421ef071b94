#include "libs/ZEpay/widgets/TopView.h"

namespace {

// The same on phones and tablets, in either orientation: the buttons keep their size and sit
// centred in the bar's height, the back button this far from the left edge and the close
// button as far from the right.
constexpr double kButtonInset = 10;
constexpr ui::Size kButtonSize{52, 30};

std::shared_ptr<ui::Button> makeButton(const char* picture) {
    auto button = std::make_shared<ui::Button>();
    button->setBackgroundImage(ui::Image::named(picture), ui::ControlState::Normal);
    return button;
}

}  // namespace

TopView::TopView()
    : bg_(std::make_shared<ui::ImageView>(ui::Image::named("ZE_PayImg.bundle/topBackground.png"))),
      tipLabel_(std::make_shared<ui::Label>()),
      leftBtn_(makeButton("ZE_PayImg.bundle/gobackbtn.png")),
      rightBtn_(makeButton("ZE_PayImg.bundle/closeBtn.png")) {
    tipLabel_->setText("Ze支付");
    tipLabel_->setTextAlignment(ui::TextAlignment::Center);
    tipLabel_->setTextColor(ui::Color::white(1));
    tipLabel_->setBackgroundColor(ui::Color::clear());
    leftBtn_->setHidden(true);
    addSubview(bg_);
    addSubview(tipLabel_);
    addSubview(leftBtn_);
    addSubview(rightBtn_);
}

void TopView::layoutSubviews() {
    const ui::Size own = bounds().size;
    bg_->setFrame(ui::Rect({}, own));
    tipLabel_->setFrame(ui::Rect({}, own));
    leftBtn_->setFrame(
        ui::Rect({kButtonInset, (own.height - kButtonSize.height) / 2}, kButtonSize));
    const ui::Rect back = leftBtn_->frame();
    rightBtn_->setFrame(ui::Rect({own.width - kButtonInset - back.width(), back.y()}, back.size));
}
