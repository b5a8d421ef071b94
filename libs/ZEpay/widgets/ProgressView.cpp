/*
 * Builds the overlay's black box, spinner and title once, and places them on every layout pass
 * from a fixed geometry chosen by the device class read at construction. The overlay itself is
 * stretched over its superview on each pass. show and hide only animate; adding and removing the
 * overlay is left to its owner.
 */
#include "libs/ZEpay/widgets/ProgressView.h"

#include "libs/ZEpay/PayDevice.h"
#include "platform/ui/Animator.h"

namespace {

// Both fades last this long. hide fades the whole overlay to this alpha rather than to zero, and
// the next layoutSubviews sets it back to 1.
constexpr double kFadeSeconds = 0.3;
constexpr double kFadedAlpha = 0.02;

// The box is centred in the overlay; the spinner sits this far below its top edge and the
// title's top this far (plus its nominal 15-point line) above its bottom edge.
constexpr double kSpinnerSide = 28;
constexpr double kEdgeGap = 27.5;
constexpr double kTitleLine = 15;
constexpr double kTitleSideShare = 0.1;

// Box size and title height per device class: the phone title gets 50 points of height, the tablet
// title only 15.
struct BoxGeometry {
    ui::Size box;
    double titleHeight;
};
constexpr BoxGeometry kPhoneBox{{150, 109}, 50};
constexpr BoxGeometry kPadBox{{240, 129}, 15};

}  // namespace

// isPad_ is const and is read once here, so a later change of device class never reaches the
// layout.
ProgressView::ProgressView()
    : isPad_(PayDevice::isPad()),
      aiView_(
          std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::WhiteLarge)),
      titleLabel_(std::make_shared<ui::Label>()),
      bgView_(std::make_shared<ui::View>()) {
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    titleLabel_->setBackgroundColor(ui::Color::clear());
    titleLabel_->setTextColor(ui::Color::white(1));
    // Longer titles are cut at three lines.
    titleLabel_->setNumberOfLines(3);
    bgView_->setBackgroundColor(ui::Color::black());
    bgView_->addSubview(aiView_);
    bgView_->addSubview(titleLabel_);
    // The overlay's only direct subview is the box; spinner and title are placed in the box's
    // coordinates.
    addSubview(bgView_);
    setBackgroundColor(ui::Color::clear());
}

void ProgressView::show() {
    aiView_->startAnimating();
    // Only the spinner's alpha is animated to 1 here. The overlay's own alpha goes back to 1 at
    // its next layout pass.
    ui::Animator::shared().animate(kFadeSeconds, [this] { aiView_->setAlpha(1); });
}

void ProgressView::hide() {
    aiView_->stopAnimating();
    ui::Animator::shared().animate(kFadeSeconds, [this] { setAlpha(kFadedAlpha); });
    setNeedsLayout();
}

void ProgressView::setTitleStr(std::string title) {
    titleLabel_->setText(std::move(title));
}

void ProgressView::setTitleFount(double pointSize) {
    titleLabel_->setFont(ui::Font::systemFont(pointSize));
}

void ProgressView::layoutSubviews() {
    // Without a superview the frame is left as it is.
    if (auto parent = superview()) setFrame(parent->bounds());
    setAlpha(1);
    const BoxGeometry& geometry = isPad_ ? kPadBox : kPhoneBox;
    const ui::Size box = geometry.box;
    const ui::Size own = bounds().size;
    // The box is centred; on a 320x480 phone overlay the 150x109 box lands at (85, 185.5).
    bgView_->setFrame(ui::Rect({(own.width - box.width) / 2, (own.height - box.height) / 2}, box));
    aiView_->setFrame(
        ui::Rect((box.width - kSpinnerSide) / 2, kEdgeGap, kSpinnerSide, kSpinnerSide));
    // Phone trace: title x = 150*0.1 = 15, y = 109-27.5-15 = 66.5, width = 150*0.8 = 120, height
    // 50. Tablet: (24, 86.5, 192, 15).
    titleLabel_->setFrame(ui::Rect(box.width * kTitleSideShare, box.height - kEdgeGap - kTitleLine,
                                   box.width * (1 - 2 * kTitleSideShare), geometry.titleHeight));
}
