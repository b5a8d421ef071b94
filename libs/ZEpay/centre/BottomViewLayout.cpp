#include "libs/ZEpay/centre/BottomViewLayout.h"

#include <algorithm>
#include <optional>

#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEpay/widgets/CustomPageControl.h"
#include "libs/ZEpay/widgets/CustomTextFieldEx.h"
#include "platform/ui/TextMeasurer.h"

namespace {

using Case = BottomViewLayout::Case;

constexpr double kPhoneNarrowMaxWidth = 320;
constexpr double kPadNarrowMaxWidth = 768;

// Where the method header stands: across or centred under the order summary, or beside it.
enum class HeaderPlace { Below, Beside };
// Where the header's caption stands: in line with the order summary's text, or at a fixed place.
enum class CaptionPlace { AlignedWithSummary, Fixed };
// Where the method area stands: centred in the page, or under the header's left edge.
enum class AreaPlace { Centred, UnderHeader };

struct PageGeometry {
    int methodsPerPage;
    const char* summaryPicture;
    std::optional<double> summaryX;  // none: centred in the page
    ui::Size summary;
    double gameTitleY;
    double propTitleGap;
    double payTitleGap;
    HeaderPlace headerPlace;
    std::optional<double> headerWidth;  // none: the page's width
    double headerHeight;
    CaptionPlace captionPlace;
    AreaPlace areaPlace;
    double areaGap;  // from the header's bottom
    ui::Size area;
    double scrollTop;
    double scrollBottom;
};

// One row per case, in the order of the enumeration.
const PageGeometry kGeometry[] = {
    {6,
     "iphone/iphone_infoBackground.png",
     std::nullopt,
     {301, 129},
     27,
     12,
     27,
     HeaderPlace::Below,
     std::nullopt,
     16,
     CaptionPlace::AlignedWithSummary,
     AreaPlace::Centred,
     5,
     {278, 151.5},
     5,
     5},
    {10,
     "iphone/iphone_infoBackground2.png",
     std::nullopt,
     {477, 129},
     27,
     12,
     27,
     HeaderPlace::Below,
     std::nullopt,
     16,
     CaptionPlace::AlignedWithSummary,
     AreaPlace::Centred,
     5,
     {460, 155},
     5,
     5},
    {18,
     "ipad/ipad_infoBackground.png",
     std::nullopt,
     {634.5, 199},
     40,
     13,
     71,
     HeaderPlace::Below,
     613,
     34.5,
     CaptionPlace::Fixed,
     AreaPlace::Centred,
     -2,
     {611.5, 240},
     5,
     5},
    {18,
     "ipad/ipad_infoBackground2.png",
     33,
     {300.5, 218},
     52,
     13,
     76,
     HeaderPlace::Beside,
     613,
     34.5,
     CaptionPlace::Fixed,
     AreaPlace::UnderHeader,
     -2,
     {612, 240},
     15,
     0},
};

const PageGeometry& geometryFor(Case layoutCase) {
    return kGeometry[static_cast<int>(layoutCase)];
}

// Frames common to every case.
constexpr double kSummaryTop = 11;
constexpr double kCaptionX = 25;
constexpr ui::Size kCaption{56, 15};
constexpr double kValueGap = 10;
constexpr double kValueWidth = 200;
constexpr double kPayNameRaise = 4;
constexpr double kUnitGap = 2;
constexpr double kUnitWidth = 20;
constexpr double kHeaderGap = 11;
constexpr double kHeaderBesideGap = 38;
constexpr double kHeaderCaptionIndent = 12;
const ui::Rect kFixedHeaderCaption{12, 10, 70, 16};
constexpr double kHeaderCaptionWidth = 70;
constexpr double kPageControlRise = 17;
constexpr double kMoneyTitleGap = 12;
constexpr ui::Size kMoneyTitle{200, 16};
constexpr double kMoneyAreaGap = 6;
constexpr double kMoneyAreaHeight = 78;
constexpr double kMoneyRowHeight = 44;
constexpr double kMoreButtonInset = 82;
constexpr double kMoreButtonGap = 16;
constexpr ui::Size kMoreButton{77, 15};
constexpr double kCardFormGap = 15;
constexpr ui::Size kFormCaption{100, 16};
constexpr double kTipGap = 3;
constexpr double kTipWidth = 123;
constexpr double kFieldGap = 7;
constexpr ui::Size kField{276, 30};
constexpr double kRemarkIndent = 5;
constexpr double kRemarkGap = 8;
constexpr double kRemarkWidth = 278;
constexpr double kSubmitGap = 12;
constexpr ui::Size kSubmit{106, 37};
constexpr double kContentBottomMargin = 15;

double centred(double outer, double inner) {
    return (outer - inner) / 2;
}

// The frame below `above`, `gap` points under its bottom edge.
ui::Rect below(const ui::Rect& above, double x, double gap, ui::Size size) {
    return ui::Rect({x, above.maxY() + gap}, size);
}

// The remark's height wrapped at word boundaries within the label's width as the pass begins,
// without a height limit.
double remarkHeight(const ui::Label& remark) {
    ui::TextLimits limits;
    limits.width = remark.bounds().width();
    limits.lineBreak = ui::LineBreakMode::WordWrap;
    return ui::TextMeasurer::shared().measure(remark.text(), remark.font(), limits).height;
}

// Where the chosen method's button stands among the buttons shown: methods without a picture
// have no button, so the method's index in the order answer may lie further on. 0 when the
// chosen method has no button.
int chosenButtonPosition(const BottomView& page) {
    const auto& buttons = page.paymentViewArray();
    const auto chosen = std::ranges::find_if(
        buttons, [&page](const auto& button) { return button->tag() == page.selectPayMode(); });
    return chosen == buttons.end() ? 0 : static_cast<int>(chosen - buttons.begin());
}

}  // namespace

BottomViewLayout::Case BottomViewLayout::caseFor(bool isPad, double width) {
    if (isPad) return width > kPadNarrowMaxWidth ? Case::PadWide : Case::PadNarrow;
    return width > kPhoneNarrowMaxWidth ? Case::PhoneWide : Case::PhoneNarrow;
}

int BottomViewLayout::methodsPerPage(Case layoutCase) {
    return geometryFor(layoutCase).methodsPerPage;
}

void BottomViewLayout::layoutIfWidthChanged() {
    if (page_.background()->frame().width() == page_.bounds().width()) return;
    layoutSubviews2();
}

void BottomViewLayout::layoutSubviews2() {
    page_.setStateViewFrame();
    page_.background()->setFrame(page_.bounds());
    const Case layoutCase = caseFor(page_.isPAD(), page_.bounds().width());
    placeOrderSummary(layoutCase);
    placePayTypeArea(layoutCase);
    placeMoneyArea(layoutCase);
    placeCardForm();
    setMethodPages(layoutCase);
    page_.setPayMentTypeView();
    page_.setChooseMoneyValue();
    setContentHeight();
    page_.pageControl()->setHidden(page_.pageControl()->numberOfPages() <= 1);
}

void BottomViewLayout::placeOrderSummary(Case layoutCase) {
    const PageGeometry& geometry = geometryFor(layoutCase);
    const double width = page_.bounds().width();
    auto& summary = *page_.topBackgroundImgView();
    summary.setFrame(
        ui::Rect({geometry.summaryX.value_or(centred(width, geometry.summary.width)), kSummaryTop},
                 geometry.summary));
    summary.setImage(ui::Image::named(std::string("ZE_PayImg.bundle/") + geometry.summaryPicture));

    page_.gameNameTitle()->setFrame(ui::Rect({kCaptionX, geometry.gameTitleY}, kCaption));
    page_.propNameTitle()->setFrame(
        below(page_.gameNameTitle()->frame(), kCaptionX, geometry.propTitleGap, kCaption));
    page_.payNameTitle()->setFrame(
        below(page_.propNameTitle()->frame(), kCaptionX, geometry.payTitleGap, kCaption));

    const auto valueBeside = [](const ui::Rect& caption, double raise) {
        return ui::Rect(caption.maxX() + kValueGap, caption.y() - raise, kValueWidth,
                        kCaption.height);
    };
    page_.gameName()->setFrame(valueBeside(page_.gameNameTitle()->frame(), 0));
    page_.propName()->setFrame(valueBeside(page_.propNameTitle()->frame(), 0));
    page_.payName()->setFrame(valueBeside(page_.payNameTitle()->frame(), kPayNameRaise));
    page_.payName()->sizeToFit();
    page_.unitLabel()->setFrame(ui::Rect(page_.payName()->frame().maxX() + kUnitGap,
                                         page_.payNameTitle()->frame().y(), kUnitWidth,
                                         kCaption.height));
}

void BottomViewLayout::placePayTypeArea(Case layoutCase) {
    const PageGeometry& geometry = geometryFor(layoutCase);
    const double width = page_.bounds().width();
    const ui::Rect summary = page_.topBackgroundImgView()->frame();

    const ui::Size headerSize{geometry.headerWidth.value_or(width), geometry.headerHeight};
    const ui::Rect header =
        geometry.headerPlace == HeaderPlace::Below
            ? below(summary, centred(width, headerSize.width), kHeaderGap, headerSize)
            : ui::Rect({summary.maxX() + kHeaderBesideGap, summary.y()}, headerSize);
    page_.payModeTitleBg()->setFrame(header);
    page_.payModeTitle()->setFrame(geometry.captionPlace == CaptionPlace::Fixed
                                       ? kFixedHeaderCaption
                                       : ui::Rect(summary.x() + kHeaderCaptionIndent, 0,
                                                  kHeaderCaptionWidth, header.height()));

    const double areaX =
        geometry.areaPlace == AreaPlace::Centred ? centred(width, geometry.area.width) : header.x();
    const ui::Rect area = below(header, areaX, geometry.areaGap, geometry.area);
    page_.payModeBackground()->setFrame(area);
    page_.scrollView()->setFrame(
        ui::Rect(0, geometry.scrollTop, area.width(),
                 area.height() - geometry.scrollTop - geometry.scrollBottom));
    page_.pageControl()->setCenter({area.width() / 2, area.height() - kPageControlRise});
}

void BottomViewLayout::placeMoneyArea(Case layoutCase) {
    const ui::Rect area = page_.payModeBackground()->frame();
    // Under the header's caption on phones, under the header's edge on tablets.
    const double titleX = geometryFor(layoutCase).captionPlace == CaptionPlace::AlignedWithSummary
                              ? page_.payModeTitle()->frame().x()
                              : page_.payModeTitleBg()->frame().x();
    page_.selectMoneyTitle()->setFrame(below(area, titleX, kMoneyTitleGap, kMoneyTitle));
    const ui::Rect moneyArea = below(page_.selectMoneyTitle()->frame(), area.x(), kMoneyAreaGap,
                                     {area.width(), kMoneyAreaHeight});
    page_.selectMoneyBackground()->setFrame(moneyArea);
    page_.selectMoneyView()->setFrame(ui::Rect(0, 0, moneyArea.width(), kMoneyRowHeight));
    page_.showMoreMoneyBtn()->setFrame(below(page_.selectMoneyView()->frame(),
                                             moneyArea.width() - kMoreButtonInset, kMoreButtonGap,
                                             kMoreButton));
}

void BottomViewLayout::placeCardForm() {
    const double remark = remarkHeight(*page_.remarkLabel());
    const ui::Rect nameTitle({0, 0}, kFormCaption);
    page_.userNametitle()->setFrame(nameTitle);
    const auto tipBeside = [](const ui::Rect& caption) {
        return ui::Rect(caption.maxX() + kTipGap, caption.y(), kTipWidth, caption.height());
    };
    page_.userNameTip()->setFrame(tipBeside(nameTitle));
    page_.userNameField()->setFrame(below(page_.userNameTip()->frame(), 0, kFieldGap, kField));
    page_.passwordtitle()->setFrame(
        below(page_.userNameField()->frame(), 0, kFieldGap, kFormCaption));
    page_.passwordTip()->setFrame(tipBeside(page_.passwordtitle()->frame()));
    page_.passwordField()->setFrame(below(page_.passwordTip()->frame(), 0, kFieldGap, kField));
    page_.remarkLabel()->setFrame(
        below(page_.passwordField()->frame(), kRemarkIndent, kRemarkGap, {kRemarkWidth, remark}));

    const ui::Rect moneyArea = page_.selectMoneyBackground()->frame();
    page_.submitBtn()->setFrame(below(page_.remarkLabel()->frame(),
                                      centred(moneyArea.width(), kSubmit.width), kSubmitGap,
                                      kSubmit));
    page_.cardInfoView()->setFrame(below(moneyArea, moneyArea.x(), kCardFormGap,
                                         {moneyArea.width(), page_.submitBtn()->frame().maxY()}));
}

void BottomViewLayout::setMethodPages(Case layoutCase) {
    const int perPage = methodsPerPage(layoutCase);
    const int methods = static_cast<int>(page_.paymentViewArray().size());
    const int pages = (methods + perPage - 1) / perPage;
    auto& pageControl = *page_.pageControl();
    auto& methodPages = *page_.scrollView();
    const double pageWidth = methodPages.frame().width();
    pageControl.setNumberOfPages(pages);
    methodPages.setContentSize({pageWidth * pages, 0});
    pageControl.setCurrentPage(chosenButtonPosition(page_) / perPage);
    methodPages.setContentOffset({pageControl.currentPage() * pageWidth, 0});
}

void BottomViewLayout::setContentHeight() {
    const auto& form = *page_.cardInfoView();
    const double height = form.isHidden() ? page_.payModeBackground()->frame().maxY()
                                          : form.frame().maxY() + kContentBottomMargin;
    page_.background()->setContentSize({page_.bounds().width(), height});
    page_.setBroadHeight(static_cast<int>(ui::truncated(height)));
}
