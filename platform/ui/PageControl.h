#pragma once

#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/Control.h"

namespace ui {

// A row of dots, one per page, the current one marked. Each dot is an ImageView subview (in
// page order), 7 x 7 points, 16 points apart, the row centred in the bounds; subclasses may
// give the dots pictures. Its size is whatever its owner sets.
class PageControl : public Control {
public:
    static constexpr double kDotSize = 7;
    static constexpr double kDotSpacing = 16;

    explicit PageControl(const Rect& frame = {});

    int numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(int pages);  // negative counts as 0
    int currentPage() const { return currentPage_; }
    // Held between 0 and the number of pages less 1.
    virtual void setCurrentPage(int page);
    const std::optional<Color>& pageIndicatorTintColor() const { return pageIndicatorTintColor_; }
    void setPageIndicatorTintColor(std::optional<Color> color) {
        setDrawn(pageIndicatorTintColor_, std::move(color));
    }
    const std::optional<Color>& currentPageIndicatorTintColor() const {
        return currentPageIndicatorTintColor_;
    }
    void setCurrentPageIndicatorTintColor(std::optional<Color> color) {
        setDrawn(currentPageIndicatorTintColor_, std::move(color));
    }

    void layoutSubviews() override;

private:
    void placeDots();

    int numberOfPages_ = 0;
    int currentPage_ = 0;
    std::optional<Color> pageIndicatorTintColor_;
    std::optional<Color> currentPageIndicatorTintColor_;
};

}  // namespace ui
