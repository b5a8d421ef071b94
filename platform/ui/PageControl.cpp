/*
 * Keeps one ImageView subview per page and lays them out as a centred row of fixed-size dots,
 * placing them again whenever the page count changes or the control is laid out.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

#include "platform/ui/ImageView.h"

namespace ui {

PageControl::PageControl(const Rect& frame) : Control(frame) {}

void PageControl::setNumberOfPages(int pages) {
    pages = std::max(0, pages);
    if (pages == numberOfPages_) return;
    numberOfPages_ = pages;
    while (static_cast<int>(subviews().size()) > pages) subviews().back()->removeFromSuperview();
    while (static_cast<int>(subviews().size()) < pages) addSubview(std::make_shared<ImageView>());
    // Keeps the current page inside the new range; with no pages it becomes 0.
    currentPage_ = std::clamp(currentPage_, 0, std::max(0, pages - 1));
    placeDots();
}

void PageControl::setCurrentPage(int page) {
    setDrawn(currentPage_, std::clamp(page, 0, std::max(0, numberOfPages_ - 1)));
}

void PageControl::layoutSubviews() {
    placeDots();
}

void PageControl::placeDots() {
    // Three pages: 3 × 16 − 9 = 39 points wide; in 100-point-wide bounds the first dot starts at x
    // 30.5.
    const double rowWidth = numberOfPages_ * kDotSpacing - (kDotSpacing - kDotSize);
    const double left = (bounds().width() - rowWidth) / 2;
    const double top = (bounds().height() - kDotSize) / 2;
    for (std::size_t i = 0; i < subviews().size(); ++i) {
        subviews()[i]->setFrame(
            Rect(left + static_cast<double>(i) * kDotSpacing, top, kDotSize, kDotSize));
    }
}

}  // namespace ui
