/*
 * Builds, places and pages the method buttons of the payment centre page. initializePayment makes
 * one picture button per method whose picture exists, tagged with the method's index in the order
 * answer. place sets the header, caption, area and scroll view from the layout case's geometry.
 * placePages then splits the buttons into side-by-side pages of the scroll view and turns to the
 * chosen method's page. The chosen index (selectPayMode_) is set by taps and by the page, and is
 * read back by paging and highlighting.
 */
#include "libs/ZEpay/centre/PaymentMethodGrid.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "libs/ZEpay/centre/PayViews.h"
#include "libs/ZEpay/centre/SelectionMark.h"
#include "libs/ZEpay/widgets/CustomPageControl.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"

namespace {

using Case = BottomViewLayout::Case;
using Layout = BottomViewLayout;

// One row per layout case, in the order of the enumeration; a tablet places its buttons alike
// in either width.
const PaymentMethodGrid::Placement kPlacements[] = {
    {3, 5, 6},
    {5, 5, 6},
    {6, 14, 15},
    {6, 14, 15},
};

// Space between the order summary's bottom and a header placed below it.
constexpr double kHeaderGap = 11;
// Space between the summary's right edge and a header placed beside it; that header shares the
// summary's top.
constexpr double kHeaderBesideGap = 38;
constexpr double kHeaderCaptionIndent = 12;
const ui::Rect kFixedHeaderCaption{12, 10, 70, 16};
constexpr double kHeaderCaptionWidth = 70;
// The page control's centre stands this far above the area's bottom edge.
constexpr double kPageControlRise = 17;

}  // namespace

// The case's enumeration value indexes the table directly, so the table's rows must follow the
// enumeration's order and cover each case.
const PaymentMethodGrid::Placement& PaymentMethodGrid::placementFor(Case layoutCase) {
    return kPlacements[static_cast<int>(layoutCase)];
}

// Every column, the first included, starts with a gapX margin, and rows have no top margin.
// Example, first case {3, 5, 6}, index 4: column 1, row 1, so x = (86 + 5) * 1 + 5 = 96 and y =
// (59 + 6) * 1 = 65.
ui::Point PaymentMethodGrid::buttonOrigin(Case layoutCase, int index) {
    const Placement& placement = placementFor(layoutCase);
    const int column = index % placement.perRow;
    const int row = index / placement.perRow;
    return {(kButtonSize.width + placement.gapX) * column + placement.gapX,
            (kButtonSize.height + placement.gapY) * row};
}

std::string PaymentMethodGrid::pictureName(std::string_view code) {
    return "ZE_PayImg.bundle/paymentType/" + ns::Text::lowercased(code) + ".png";
}

PaymentMethodGrid::PaymentMethodGrid(bool isPad)
    : payModeBackground_(std::make_shared<ui::ImageView>(PayViews::picture(
          isPad ? "ipad/ipad_paymentTypeBg.png" : "iphone/iphone_paymentTypeBg.png"))),
      scrollView_(std::make_shared<ui::ScrollView>()),
      pageControl_(std::make_shared<CustomPageControl>()),
      payModeTitleBg_(
          std::make_shared<ui::ImageView>(isPad ? PayViews::picture("ipad/payModeTitle.png")
                                                : nullptr)),
      payModeTitle_(
          PayViews::label("支付方式", ui::Font::boldSystemFont(13), ui::Color::black())) {
    // Lets touches reach the scroll view and the buttons that sit inside this image view.
    payModeBackground_->setUserInteractionEnabled(true);
    scrollView_->setTag(kPayTypeScrollTag);
    scrollView_->setBackgroundColor(ui::Color::clear());
    scrollView_->setPagingEnabled(true);
    scrollView_->setUserInteractionEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    payModeBackground_->addSubview(scrollView_);
    payModeBackground_->addSubview(pageControl_);
    // On a phone the header's image view holds no picture, but it still carries the caption.
    payModeTitleBg_->addSubview(payModeTitle_);
}

void PaymentMethodGrid::initializePayment(const std::vector<nlohmann::json>& methods) {
    paymentViewArray_.clear();
    // An answer may list a method many times: each picture is looked up once.
    std::map<std::string, std::shared_ptr<ui::Image>> pictures;
    // The tag is the index in `methods`, not the button's position, because skipped methods leave
    // gaps.
    for (std::size_t index = 0; index < methods.size(); ++index) {
        const auto name = pictureName(ns::Value::stringForKey(methods[index], "code").value_or(""));
        // try_emplace inserts an empty entry only the first time a name comes up, so `unseen` says
        // whether to look the picture up now.
        auto [found, unseen] = pictures.try_emplace(name);
        if (unseen) found->second = ui::Image::named(name);
        // A method whose picture is missing is not offered.
        if (ui::Image::sizeOf(found->second).width == 0) continue;
        auto button = std::make_shared<ui::Button>(ui::Rect({0, 0}, kButtonSize));
        button->setBackgroundImage(found->second, ui::ControlState::Normal);
        button->setTag(static_cast<int>(index));
        // The target holds the grid by pointer, so the grid must outlive its buttons' taps.
        button->addTarget(
            this, [this](ui::Control& sender) { clickPayment(sender); },
            ui::ControlEvent::TouchUpInside);
        paymentViewArray_.push_back(std::move(button));
    }
}

void PaymentMethodGrid::place(Case layoutCase, double pageWidth, const ui::Rect& summary) {
    const Layout::Geometry& geometry = Layout::geometryFor(layoutCase);
    // A geometry without a header width gives the header the whole page width.
    const ui::Size headerSize{geometry.headerWidth.value_or(pageWidth), geometry.headerHeight};
    const ui::Rect header =
        geometry.headerPlace == Layout::HeaderPlace::Below
            ? Layout::below(summary, Layout::centred(pageWidth, headerSize.width), kHeaderGap,
                            headerSize)
            : ui::Rect({summary.maxX() + kHeaderBesideGap, summary.y()}, headerSize);
    payModeTitleBg_->setFrame(header);
    // A caption that is not fixed is indented from the summary's x and spans the header's full
    // height.
    payModeTitle_->setFrame(geometry.captionPlace == Layout::CaptionPlace::Fixed
                                ? kFixedHeaderCaption
                                : ui::Rect(summary.x() + kHeaderCaptionIndent, 0,
                                           kHeaderCaptionWidth, header.height()));

    const double areaX = geometry.areaPlace == Layout::AreaPlace::Centred
                             ? Layout::centred(pageWidth, geometry.area.width)
                             : header.x();
    const ui::Rect area = Layout::below(header, areaX, geometry.areaGap, geometry.area);
    payModeBackground_->setFrame(area);
    scrollView_->setFrame(ui::Rect(0, geometry.scrollTop, area.width(),
                                   area.height() - geometry.scrollTop - geometry.scrollBottom));
    // The page control's centre is in the area's own coordinates, so it is measured from the
    // area's width and height.
    pageControl_->setCenter({area.width() / 2, area.height() - kPageControlRise});
}

double PaymentMethodGrid::amountTitleX(Case layoutCase) const {
    return Layout::geometryFor(layoutCase).captionPlace ==
                   Layout::CaptionPlace::AlignedWithSummary
               ? payModeTitle_->frame().x()
               : payModeTitleBg_->frame().x();
}

void PaymentMethodGrid::placePages(Case layoutCase) {
    const int perPage = Layout::methodsPerPage(layoutCase);
    const int methods = static_cast<int>(paymentViewArray_.size());
    // Rounds up, and perPage must be above zero. Example: 7 buttons at 6 per page give 2 pages,
    // and 0 buttons give 0 pages with the page control hidden.
    const int pages = (methods + perPage - 1) / perPage;
    // The width comes from the scroll view's frame, so place must run before this call.
    const double pageWidth = scrollView_->frame().width();
    pageControl_->setNumberOfPages(pages);
    scrollView_->setContentSize({pageWidth * pages, 0});
    // Turns to the page that holds the chosen button. Example: position 7 at 6 per page is page 1,
    // whose offset is one page width.
    pageControl_->setCurrentPage(chosenButtonPosition() / perPage);
    scrollView_->setContentOffset({pageControl_->currentPage() * pageWidth, 0});
    setPayMentTypeView(layoutCase);
    pageControl_->setHidden(pages <= 1);
}

// Methods without a picture have no button, so the method's index in the order answer may lie
// further on than its button.
int PaymentMethodGrid::chosenButtonPosition() const {
    // Example: of methods 0 to 4, method 1 has no picture, so the tags are 0, 2, 3, 4, and
    // choosing method 3 gives position 2.
    const auto chosen = std::ranges::find_if(paymentViewArray_, [this](const auto& button) {
        return button->tag() == selectPayMode_;
    });
    return chosen == paymentViewArray_.end()
               ? 0
               : static_cast<int>(chosen - paymentViewArray_.begin());
}

void PaymentMethodGrid::setPayMentTypeView(Case layoutCase) {
    const auto oldPages = scrollView_->subviews();  // a copy: removing changes the list
    for (const auto& oldPage : oldPages) oldPage->removeFromSuperview();

    const int perPage = Layout::methodsPerPage(layoutCase);
    const int count = static_cast<int>(paymentViewArray_.size());
    const int pages = (count + perPage - 1) / perPage;
    const ui::Size pageSize = scrollView_->frame().size;
    // Each page is one scroll-view width wide and sits beside the one before it. A button
    // positioned by its place within its page keeps its own size.
    for (int pageIndex = 0; pageIndex < pages; ++pageIndex) {
        auto methodPage = std::make_shared<ui::View>(
            ui::Rect({pageIndex * scrollView_->bounds().width(), 0}, pageSize));
        methodPage->setUserInteractionEnabled(true);
        const int first = pageIndex * perPage;
        for (int index = 0; index < perPage && first + index < count; ++index) {
            const auto& button = paymentViewArray_[first + index];
            button->setFrame(ui::Rect(buttonOrigin(layoutCase, index), button->frame().size));
            // Adding a button to the new page takes it out of the old page that was just removed.
            methodPage->addSubview(button);
        }
        scrollView_->addSubview(methodPage);
    }
}

void PaymentMethodGrid::clickPayment(const ui::View& button) {
    // Stores the method's index in the order answer, taken from the tag, before the facade hears
    // of it.
    selectPayMode_ = button.tag();
    if (onChoose) onChoose(selectPayMode_);
}

void PaymentMethodGrid::markChosenButton() {
    for (const auto& button : paymentViewArray_) {
        if (button->tag() == selectPayMode_) {
            SelectionMark::place(*button, "ZE_PayImg.bundle/selectbgimg.png");
        } else {
            SelectionMark::remove(*button);
        }
    }
}

void PaymentMethodGrid::initShow() {
    const double pageWidth = scrollView_->frame().width();
    // A scroll view that has not yet been placed has no width, and dividing by it is skipped.
    if (pageWidth <= 0) return;
    // Truncation makes a partly turned page count as the one before it. Example: an offset of 300
    // at a width of 215 gives page 1, and 430 gives page 2.
    pageControl_->setCurrentPage(
        static_cast<int>(ui::truncated(scrollView_->contentOffset().x / pageWidth)));
}

void PaymentMethodGrid::reset() {
    paymentViewArray_.clear();
    selectPayMode_ = 0;
}
