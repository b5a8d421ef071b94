/*
 * Fades go through the shared animator and a main run-loop timer. showGeneration_ ties each
 * fade-out and timer to the show that came before it, so stale ones do nothing. Every layout pass
 * recomputes the box from its picture and its superview, then places the spinner and label by
 * per-device-class measures.
 */
#include "libs/ZEuser/widgets/CustomAlertView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animator.h"

namespace {

// Fades take this long in both directions. A fade-out stops at kFadedOutAlpha, and done then sets
// 0 without animating.
constexpr double kFadeSeconds = 0.3;
constexpr double kFadedOutAlpha = 0.02;

// Within a box of w x h: the spinner is a square centred across the top; the label spans the
// middle 80 % of the width, near the bottom in busy mode and centred alone in message mode.
struct OverlayGeometry {
    double spinnerSide;
    double spinnerTop;
    double busyLabelBottomGap;  // from the label's top to the box's bottom
    double busyLabelHeight;
    double messageLabelHeight;
};
// Phone, 150 x 100 box: the spinner sits at (61, 27.5), 28 square. In busy mode the label sits at
// (15, 57.5), 120 wide and 15 high.
constexpr OverlayGeometry kPhoneGeometry{28, 27.5, 42.5, 15, 40};
constexpr OverlayGeometry kTabletGeometry{42.5, 44.5, 68.5, 50, 80};

}  // namespace

CustomAlertView::CustomAlertView()
    : ui::ImageView(
          AccountLook::picture(AccountLook::deviceClass(), "alertBg.png", "alertBg_iPad.png")),
      device_(AccountLook::deviceClass()),
      aiView_(
          std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::WhiteLarge)),
      titleLabel_(std::make_shared<ui::Label>()) {
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    titleLabel_->setTextColor(ui::Color::white(1));
    titleLabel_->setBackgroundColor(ui::Color::clear());
    titleLabel_->setNumberOfLines(3);
    titleLabel_->setFont(AccountLook::systemFont(device_, 13, 24));
    addSubview(aiView_);
    addSubview(titleLabel_);
    // Starts fully transparent; only show makes it visible.
    setAlpha(0);
}

void CustomAlertView::changeMode(std::int32_t mode) {
    mode_ = mode;
    layoutSubviews();
}

void CustomAlertView::setTitleStr(std::string title) {
    titleLabel_->setText(std::move(title));
}

void CustomAlertView::show() {
    // Bumped before the fade-in, so a fade-out or timer begun earlier finds a different generation
    // and does nothing.
    ++showGeneration_;
    ui::Animator::shared().animate(kFadeSeconds, [this] {
        if (mode_ == kBusyMode) {
            aiView_->startAnimating();
            aiView_->setAlpha(1);
        } else {
            aiView_->setAlpha(0);
        }
        setAlpha(1);
    });
}

void CustomAlertView::hide() {
    // The spinner stops before the fade begins, not when it ends.
    aiView_->stopAnimating();
    const std::uint64_t generation = showGeneration_;
    // The completion holds only a weak reference, so a box destroyed during the fade gets no
    // callback.
    std::weak_ptr<CustomAlertView> self =
        std::static_pointer_cast<CustomAlertView>(weak_from_this().lock());
    ui::Animator::shared().animate(
        kFadeSeconds, [this] { setAlpha(kFadedOutAlpha); },
        [self, generation](bool finished) {
            if (auto overlay = self.lock()) overlay->animationFinished(finished, generation);
        });
}

void CustomAlertView::hideAfter(double seconds) {
    const std::uint64_t generation = showGeneration_;
    // The generation is read when the delay starts, so hide runs only if no show came in between.
    ns::RunLoop::main().addTimer(weak_from_this(), seconds, [this, generation] {
        if (generation == showGeneration_) hide();
    });
}

void CustomAlertView::animationFinished(bool, std::uint64_t context) {
    // Only a fade-out of the current generation reaches alpha 0.
    if (context == showGeneration_) done();
}

void CustomAlertView::done() {
    setAlpha(0);
}

void CustomAlertView::layoutSubviews() {
    const ui::Size box = AccountLook::halfSize(image());
    const auto parent = superview();
    // With no superview the area is zero and the origin goes negative. In a 320 x 480 parent, a
    // 150 x 100 box sits at (85, 190).
    const ui::Size area = parent ? parent->bounds().size : ui::Size{};
    setFrame(ui::Rect((area.width - box.width) * 0.5, (area.height - box.height) * 0.5, box.width,
                      box.height));

    const OverlayGeometry& geometry =
        AccountLook::byDeviceClass(device_, kPhoneGeometry, kTabletGeometry);
    const double labelX = box.width * 0.1;
    const double labelWidth = box.width * 0.8;
    // In message mode the spinner keeps its last frame, and show makes it transparent instead.
    if (mode_ == kBusyMode) {
        aiView_->setFrame(ui::Rect((box.width - geometry.spinnerSide) * 0.5, geometry.spinnerTop,
                                   geometry.spinnerSide, geometry.spinnerSide));
        titleLabel_->setFrame(ui::Rect(labelX, box.height - geometry.busyLabelBottomGap, labelWidth,
                                       geometry.busyLabelHeight));
    } else {
        titleLabel_->setFrame(ui::Rect(labelX, (box.height - geometry.messageLabelHeight) * 0.5,
                                       labelWidth, geometry.messageLabelHeight));
    }
}
