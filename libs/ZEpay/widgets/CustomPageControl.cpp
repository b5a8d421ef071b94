/*
 * Shows the position among the payment pages. On system major version 7 and later, the constructor
 * only sets the two dot tints at 0.7 alpha. On earlier systems, each setCurrentPage swaps the dot
 * pictures instead.
 */
#include "libs/ZEpay/widgets/CustomPageControl.h"

#include "libs/ZEpay/PayDevice.h"
#include "platform/ui/ImageView.h"

namespace {

constexpr int kFirstSystemWithDotTints = 7;
constexpr double kDotTintAlpha = 0.7;

}  // namespace

CustomPageControl::CustomPageControl(const ui::Rect& frame)
    : ui::PageControl(frame),
      activeImage_(ui::Image::named("ZE_PayImg.bundle/activeImage.png")),
      inactiveImage_(ui::Image::named("ZE_PayImg.bundle/inactiveImage.png")) {
    if (!platformDrawsDots()) return;
    setPageIndicatorTintColor(ui::Color::rgb255(163, 163, 163, kDotTintAlpha));
    setCurrentPageIndicatorTintColor(ui::Color::rgb255(208, 19, 23, kDotTintAlpha));
}

bool CustomPageControl::platformDrawsDots() {
    return PayDevice::systemMajorVersion() >= kFirstSystemWithDotTints;
}

void CustomPageControl::setCurrentPage(int page) {
    ui::PageControl::setCurrentPage(page);
    if (!platformDrawsDots()) updateDots();
}

void CustomPageControl::updateDots() {
    const auto& dots = subviews();
    for (std::size_t i = 0; i < dots.size(); ++i) {
        auto* dot = dynamic_cast<ui::ImageView*>(dots[i].get());
        if (!dot) continue;
        // The position counts every subview, so a subview that is not an image view still uses up
        // a page number.
        const bool current = static_cast<int>(i) == currentPage();
        dot->setImage(current ? activeImage_ : inactiveImage_);
    }
}
