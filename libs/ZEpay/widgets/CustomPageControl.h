#pragma once

#include <memory>

#include "platform/ui/Image.h"
#include "platform/ui/PageControl.h"

// The page indicator under the payment-method pages. From system 7 on the platform draws the
// dots in the payment centre's tints; before it, every change of the current page gives the
// dots the active and inactive pictures. Owns the two pictures. Main thread only.
class CustomPageControl : public ui::PageControl {
public:
    explicit CustomPageControl(const ui::Rect& frame = {});

    void setCurrentPage(int page) override;
    // The current page's dot gets the active picture, every other dot the inactive one.
    void updateDots();

private:
    static bool platformDrawsDots();

    std::shared_ptr<ui::Image> activeImage_;
    std::shared_ptr<ui::Image> inactiveImage_;
};
