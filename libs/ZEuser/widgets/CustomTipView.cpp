#include "libs/ZEuser/widgets/CustomTipView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace {

// Frames per device class. The bubble hangs under the field's container S; within the bubble
// the icon sits left of the label, W being the bubble's width.
struct TipGeometry {
    double bubbleLeftOverhang;  // the bubble is this much wider on each side than S
    double bubbleGapBelow;      // between S's bottom and the bubble
    double bubbleHeight;
    ui::Rect icon;
    double labelGap;    // between the icon's right edge and the label
    double labelInset;  // the label is W less this wide
};

const TipGeometry kPhoneTip{5, 0, 60, {10, 23.7, 16.5, 16.5}, 5, 50};
const TipGeometry kTabletTip{2.5, 1, 88, {20, 33.5, 26.5, 26.5}, 10, 100};

}  // namespace

CustomTipView::CustomTipView()
    : device_(AccountLook::deviceClass()),
      errorImg_(std::make_shared<ui::ImageView>(
          AccountLook::picture(device_, "notTip.png", "notTip_iPad.png"))),
      errorLabel_(std::make_shared<ui::Label>()) {
    setImage(AccountLook::picture(device_, "tip.png", "tipiPad.png"));
    setHidden(true);
    errorLabel_->setBackgroundColor(ui::Color::clear());
    errorLabel_->setFont(AccountLook::systemFont(device_, 13, 24));
    errorLabel_->setNumberOfLines(1);
    addSubview(errorImg_);
    addSubview(errorLabel_);
}

void CustomTipView::showErrorTip(std::string text, const ui::View& field) {
    setHidden(false);
    errorLabel_->setText(std::move(text));
    const auto container = field.superview();
    if (!container) {
        ns::log("tip: the field lies in no container; the tip stays where it was");
        return;
    }
    const auto& geometry = AccountLook::byDeviceClass(device_, kPhoneTip, kTabletTip);
    const ui::Rect under = container->frame();
    setFrame(ui::Rect(under.x() - geometry.bubbleLeftOverhang,
                      under.maxY() + geometry.bubbleGapBelow,
                      under.width() + 2 * geometry.bubbleLeftOverhang, geometry.bubbleHeight));
}

void CustomTipView::setFount(double size) {
    errorLabel_->setFont(ui::Font::systemFont(size));
}

void CustomTipView::clearTip() {
    setHidden(true);
}

void CustomTipView::layoutSubviews() {
    const auto& geometry = AccountLook::byDeviceClass(device_, kPhoneTip, kTabletTip);
    const double width = ui::truncated(bounds().width());
    errorImg_->setFrame(geometry.icon);
    errorLabel_->setFrame(ui::Rect(geometry.icon.maxX() + geometry.labelGap, geometry.icon.y(),
                                   width - geometry.labelInset, geometry.icon.height()));
}
