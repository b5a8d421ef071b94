#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "libs/ZEpay/centre/BottomViewLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

class CustomPageControl;

// The payment centre page's method area: the header with its caption, the area's picture, the
// sideways-paging scroll view of method pages with its page control, and the method buttons:
// one picture button per method of the order answer whose picture exists (tagged with the
// method's index in the answer, so tags may skip numbers). It builds and places its views,
// keeps the chosen method, and reports a tap through `onChoose`. The page adds the header and
// the area to its scrolling page and is the method scroll view's delegate. Main thread only.
class PaymentMethodGrid {
public:
    static constexpr ui::Size kButtonSize{86, 59};
    // The method scroll view's tag, by which the page tells its scroll views apart.
    static constexpr int kPayTypeScrollTag = 2;

    struct Placement {
        int perRow;
        double gapX;
        double gapY;
    };
    static const Placement& placementFor(BottomViewLayout::Case layoutCase);
    // The button's origin at position `index` of its page.
    static ui::Point buttonOrigin(BottomViewLayout::Case layoutCase, int index);
    // "ZE_PayImg.bundle/paymentType/<code in lower case>.png".
    static std::string pictureName(std::string_view code);

    explicit PaymentMethodGrid(bool isPad);

    // The player tapped the button of the method at this index of the order answer.
    std::function<void(int methodIndex)> onChoose;

    // Makes the buttons for the order answer's methods ("ptype"); the next placement pages them.
    void initializePayment(const std::vector<nlohmann::json>& methods);
    // The header under (or beside) the order summary, the area and its scroll view.
    void place(BottomViewLayout::Case layoutCase, double pageWidth, const ui::Rect& summary);
    // Page count, current page (the chosen method's), offset, the pages themselves, and the page
    // control shown only with two pages or more.
    void placePages(BottomViewLayout::Case layoutCase);
    // Rebuilds the method pages in the method scroll view from the buttons.
    void setPayMentTypeView(BottomViewLayout::Case layoutCase);
    void clickPayment(const ui::View& button);
    // The chosen card method's button carries the highlight; no other button does.
    void markChosenButton();
    // The method pages came to rest: the page control follows.
    void initShow();
    // The order ended: no buttons, the first method chosen. The pages stay until the next pass.
    void reset();
    // Where the amount title lines up: the header's caption on phones, its edge on tablets.
    double amountTitleX(BottomViewLayout::Case layoutCase) const;

    // The index in the order answer of the chosen method; 0 when none has been chosen.
    int selectPayMode() const { return selectPayMode_; }
    void setSelectPayMode(int index) { selectPayMode_ = index; }
    // The buttons shown, in method-list order.
    std::vector<std::shared_ptr<ui::Button>>& paymentViewArray() { return paymentViewArray_; }
    const std::vector<std::shared_ptr<ui::Button>>& paymentViewArray() const {
        return paymentViewArray_;
    }

    const std::shared_ptr<ui::ImageView>& payModeBackground() const { return payModeBackground_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<CustomPageControl>& pageControl() const { return pageControl_; }
    const std::shared_ptr<ui::ImageView>& payModeTitleBg() const { return payModeTitleBg_; }
    const std::shared_ptr<ui::Label>& payModeTitle() const { return payModeTitle_; }

private:
    // Where the chosen method's button stands among the buttons shown; 0 without one.
    int chosenButtonPosition() const;

    int selectPayMode_ = 0;
    std::vector<std::shared_ptr<ui::Button>> paymentViewArray_;
    std::shared_ptr<ui::ImageView> payModeBackground_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<CustomPageControl> pageControl_;
    std::shared_ptr<ui::ImageView> payModeTitleBg_;
    std::shared_ptr<ui::Label> payModeTitle_;
};
