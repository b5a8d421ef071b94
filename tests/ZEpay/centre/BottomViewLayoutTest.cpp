/*
 * Checks the centre page's layout numbers for each device class and width, using the base
 * fixture's page builder and its fixed-advance text measurer. BottomViewLayout::caseFor picks a
 * case from device class and width alone, and methodsPerPage gives each case's grid size. The page
 * then places the summary, the method grid and its paging, the amount area and the card form, and
 * sets the scroll content height. The last test shows that layoutIfNeeded places the parts only
 * when the width changes, while layoutSubviews2 always places everything.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEpay/centre/BottomViewLayout.h"
#include "libs/ZEpay/centre/OrderSummary.h"
#include "libs/ZEpay/centre/PaymentMethodGrid.h"
#include "libs/ZEpay/centre/PrepaidCardForm.h"
#include "libs/ZEpay/widgets/CustomPageControl.h"
#include "libs/ZEpay/widgets/CustomTextFieldEx.h"
#include "libs/ZEpay/widgets/StateView.h"
#include "tests/ZEpay/centre/CentrePageTest.h"

namespace {

using Case = BottomViewLayout::Case;

class BottomViewLayoutTest : public testing_support::CentrePageTest {
protected:
    // The card form of a method with amounts, as choosing it leaves the page: the form and the
    // amount area shown, one amount cell, a remark of 30 characters that wraps to two lines of
    // the fixed-advance measurer's 12 points within the remark's 278 points.
    static void showCardFormWithAmounts(BottomView& page) {
        page.cardForm().cardInfoView()->setHidden(false);
        page.cardForm().selectMoneyTitle()->setHidden(false);
        page.cardForm().selectMoneyBackground()->setHidden(false);
        page.cardForm().chooseMoneyArray().push_back(std::make_shared<ui::ImageView>());
        page.cardForm().remarkLabel()->setText(std::string(30, 'r'));
        // The width has not changed since the last pass, so the forced pass is what places the
        // newly shown parts.
        page.layoutSubviews2();
    }
};

// Once the remark shows, this height is added to the submit button's y, to the form's height and
// to the content height.
constexpr double kRemarkHeight = 24;

// Values follow from the page width. The summary is centred, for example (320 − 301) / 2 = 9.5.
// The submit button is centred in the form: (278 − 106) / 2 = 86. The more button sits 5 points in
// from the right: 278 − 77 − 5 = 196. Showing the form with amounts adds 312 to the content height
// in every case.
TEST_F(BottomViewLayoutTest, ResultingValuesForEachDeviceClassAndWidth) {
    const struct {
        const char* model;
        ui::Size page;
        const char* summaryPicture;
        ui::Rect summary;
        double captionsY[3];
        double payNameY;
        ui::Rect header;
        ui::Rect headerCaption;
        ui::Rect area;
        ui::Rect methodPages;
        ui::Point pageControlCentre;
        ui::Rect amountTitle;
        ui::Rect amountArea;
        double moreButtonX;
        double cardFormY;
        double submitX;
        double contentHidden;
        double contentShown;  // without the remark's height
    } cases[] = {
        {"iPhone",
         {320, 480},
         "iphone/iphone_infoBackground.png",
         {9.5, 11, 301, 129},
         {27, 54, 96},
         92,
         {0, 151, 320, 16},
         {21.5, 0, 70, 16},
         {21, 172, 278, 151.5},
         {0, 5, 278, 141.5},
         {139, 134.5},
         {21.5, 335.5, 200, 16},
         {21, 357.5, 278, 78},
         196,
         450.5,
         86,
         323.5,
         635.5},
        {"iPhone",
         {480, 320},
         "iphone/iphone_infoBackground2.png",
         {1.5, 11, 477, 129},
         {27, 54, 96},
         92,
         {0, 151, 480, 16},
         {13.5, 0, 70, 16},
         {10, 172, 460, 155},
         {0, 5, 460, 145},
         {230, 138},
         {13.5, 339, 200, 16},
         {10, 361, 460, 78},
         378,
         454,
         177,
         327,
         639},
        {"iPad",
         {768, 1024},
         "ipad/ipad_infoBackground.png",
         {66.75, 11, 634.5, 199},
         {40, 68, 154},
         150,
         {77.5, 221, 613, 34.5},
         {12, 10, 70, 16},
         {78.25, 253.5, 611.5, 240},
         {0, 5, 611.5, 230},
         {305.75, 223},
         {77.5, 505.5, 200, 16},
         {78.25, 527.5, 611.5, 78},
         529.5,
         620.5,
         252.75,
         493.5,
         805.5},
        {"iPad",
         {1024, 768},
         "ipad/ipad_infoBackground2.png",
         {33, 11, 300.5, 218},
         {52, 80, 171},
         167,
         {371.5, 11, 613, 34.5},
         {12, 10, 70, 16},
         {371.5, 43.5, 612, 240},
         {0, 15, 612, 225},
         {306, 223},
         {371.5, 295.5, 200, 16},
         {371.5, 317.5, 612, 78},
         530,
         410.5,
         253,
         283.5,
         595.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + ui::toString(c.page));
        // Each case gets a page laid out for its device and size by the base fixture.
        const auto page = makePage(c.model, c.page);
        const auto summaryPicture = page->summary().topBackgroundImgView()->image();
        ASSERT_TRUE(summaryPicture);
        EXPECT_EQ(summaryPicture->file(), picture(c.summaryPicture));
        EXPECT_EQ(page->summary().topBackgroundImgView()->frame(), c.summary);
        EXPECT_EQ(page->summary().gameNameTitle()->frame(), ui::Rect(25, c.captionsY[0], 56, 15));
        EXPECT_EQ(page->summary().propNameTitle()->frame(), ui::Rect(25, c.captionsY[1], 56, 15));
        EXPECT_EQ(page->summary().payNameTitle()->frame(), ui::Rect(25, c.captionsY[2], 56, 15));
        EXPECT_EQ(page->summary().gameName()->frame(), ui::Rect(91, c.captionsY[0], 200, 15));
        EXPECT_EQ(page->summary().propName()->frame(), ui::Rect(91, c.captionsY[1], 200, 15));
        EXPECT_EQ(page->summary().payName()->frame().y(), c.payNameY);
        EXPECT_EQ(page->methodGrid().payModeTitleBg()->frame(), c.header);
        EXPECT_EQ(page->methodGrid().payModeTitle()->frame(), c.headerCaption);
        EXPECT_EQ(page->methodGrid().payModeBackground()->frame(), c.area);
        EXPECT_EQ(page->methodGrid().scrollView()->frame(), c.methodPages);
        EXPECT_EQ(page->methodGrid().pageControl()->center(), c.pageControlCentre);
        EXPECT_EQ(page->cardForm().selectMoneyTitle()->frame(), c.amountTitle);
        EXPECT_EQ(page->cardForm().selectMoneyBackground()->frame(), c.amountArea);
        EXPECT_EQ(page->cardForm().selectMoneyView()->frame(), ui::Rect(0, 0, c.amountArea.width(), 44));
        EXPECT_EQ(page->cardForm().showMoreMoneyBtn()->frame(), ui::Rect(c.moreButtonX, 60, 77, 15));
        // Without amounts the form takes the amount area's place.
        EXPECT_EQ(page->cardForm().cardInfoView()->frame(),
                  ui::Rect(c.amountArea.x(), c.amountArea.y(), c.amountArea.width(), 170));
        EXPECT_EQ(page->cardForm().submitBtn()->frame(), ui::Rect(c.submitX, 133, 106, 37));
        EXPECT_EQ(page->background()->frame(), ui::Rect({}, c.page));
        EXPECT_EQ(page->stateView()->frame(), ui::Rect({}, c.page));
        // With the form hidden, the content ends at the bottom of the method area. On a 320-wide
        // phone that is 172 + 151.5 = 323.5.
        EXPECT_EQ(page->background()->contentSize(), ui::Size(c.page.width, c.contentHidden));
        // broadHeight is the content height cut to an int, so 323.5 becomes 323.
        EXPECT_EQ(page->broadHeight(), static_cast<int>(c.contentHidden));

        showCardFormWithAmounts(*page);
        const double shown = c.contentShown + kRemarkHeight;
        EXPECT_EQ(page->cardForm().remarkLabel()->frame(), ui::Rect(5, 121, 278, kRemarkHeight));
        EXPECT_EQ(page->cardForm().submitBtn()->frame(), ui::Rect(c.submitX, 133 + kRemarkHeight, 106, 37));
        EXPECT_EQ(page->cardForm().cardInfoView()->frame().height(), 170 + kRemarkHeight);
        // With amounts shown, the form starts 93 points below the amount area's top in every case,
        // for example 357.5 + 93 = 450.5.
        EXPECT_EQ(page->cardForm().cardInfoView()->frame().y(), c.cardFormY);
        EXPECT_EQ(page->background()->contentSize(), ui::Size(c.page.width, shown));
        EXPECT_EQ(page->broadHeight(), static_cast<int>(shown));
    }
}

TEST_F(BottomViewLayoutTest, CardFormPartsLieAtFixedPlacesInsideTheForm) {
    const auto page = makePage("iPhone", {320, 480});
    EXPECT_EQ(page->cardForm().userNametitle()->frame(), ui::Rect(0, 0, 100, 16));
    EXPECT_EQ(page->cardForm().userNameTip()->frame(), ui::Rect(103, 0, 123, 16));
    EXPECT_EQ(page->cardForm().userNameField()->frame(), ui::Rect(0, 23, 276, 30));
    EXPECT_EQ(page->cardForm().passwordtitle()->frame(), ui::Rect(0, 60, 100, 16));
    EXPECT_EQ(page->cardForm().passwordTip()->frame(), ui::Rect(103, 60, 123, 16));
    EXPECT_EQ(page->cardForm().passwordField()->frame(), ui::Rect(0, 83, 276, 30));
    // With no text, the remark takes no height.
    EXPECT_EQ(page->cardForm().remarkLabel()->frame(), ui::Rect(5, 121, 278, 0));
}

TEST_F(BottomViewLayoutTest, AmountFitsItsTextAndTheUnitFollowsIt) {
    useDevice("iPhone");
    auto page = BottomView::create(settings, client);
    // The measurer gives 4 characters × 16 points = 64 points of width.
    page->summary().payName()->setText("30.5");  // 4 characters of 16 points
    page->setFrame(ui::Rect(0, 0, 480, 320));
    page->layoutIfNeeded();
    EXPECT_EQ(page->summary().payName()->frame(), ui::Rect(91, 92, 64, 16));
    // The unit starts 2 points after the amount's right edge: 91 + 64 + 2 = 157.
    EXPECT_EQ(page->summary().unitLabel()->frame(), ui::Rect(157, 96, 20, 15));
}

TEST_F(BottomViewLayoutTest, DeviceClassAndWidthChooseTheCase) {
    const struct {
        bool isPad;
        double width;
        Case expected;
        int methodsPerPage;
    } cases[] = {
        {false, 200, Case::PhoneNarrow, 6},  {false, 320, Case::PhoneNarrow, 6},
        {false, 320.5, Case::PhoneWide, 10}, {false, 480, Case::PhoneWide, 10},
        {false, 568, Case::PhoneWide, 10},   {false, 1024, Case::PhoneWide, 10},
        {true, 320, Case::PadNarrow, 18},    {true, 768, Case::PadNarrow, 18},
        {true, 769, Case::PadWide, 18},      {true, 1024, Case::PadWide, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.isPad) + " " + std::to_string(c.width));
        const Case layoutCase = BottomViewLayout::caseFor(c.isPad, c.width);
        EXPECT_EQ(layoutCase, c.expected);
        EXPECT_EQ(BottomViewLayout::methodsPerPage(layoutCase), c.methodsPerPage);
    }
    // The page's height plays no part: a phone page 568 wide and 200 high is still wide.
    const auto page = makePage("iPhone", {568, 200});
    // The summary is centred with the wide width: (568 − 477) / 2 = 45.5.
    EXPECT_EQ(page->summary().topBackgroundImgView()->frame(), ui::Rect(45.5, 11, 477, 129));
}

// Pages = ceil(buttons / methodsPerPage), and content width = pages × area width. The current page
// is the chosen button's position divided by methodsPerPage. For example, 7 buttons on a 320-wide
// phone with the seventh chosen gives page 6 / 6 = 1 and an offset of 278.
TEST_F(BottomViewLayoutTest, MethodPagesCountAndOffsetFollowTheButtonsAndTheChosenMethod) {
    const struct {
        const char* model;
        double width;
        int buttons;
        int chosen;
        int pages;
        double contentWidth;
        int currentPage;
        double offset;
    } cases[] = {
        {"iPhone", 320, 0, 0, 0, 0, 0, 0},        {"iPhone", 320, 6, 5, 1, 278, 0, 0},
        {"iPhone", 320, 7, 0, 2, 556, 0, 0},      {"iPhone", 320, 7, 5, 2, 556, 0, 0},
        {"iPhone", 320, 7, 6, 2, 556, 1, 278},    {"iPhone", 480, 11, 10, 2, 920, 1, 460},
        {"iPhone", 480, 21, 20, 3, 1380, 2, 920}, {"iPad", 1024, 18, 11, 1, 612, 0, 0},
        {"iPad", 768, 19, 18, 2, 1223, 1, 611.5}, {"iPad", 1024, 19, 18, 2, 1224, 1, 612},
        {"iPad", 1024, 0, 3, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.width) + " buttons " +
                     std::to_string(c.buttons) + " chosen " + std::to_string(c.chosen));
        useDevice(c.model);
        auto page = BottomView::create(settings, client);
        addMethodButtons(*page, c.buttons);
        page->methodGrid().setSelectPayMode(c.chosen);
        page->setFrame(ui::Rect(0, 0, c.width, 700));
        page->layoutIfNeeded();
        EXPECT_EQ(page->methodGrid().pageControl()->numberOfPages(), c.pages);
        EXPECT_EQ(page->methodGrid().scrollView()->contentSize(), ui::Size(c.contentWidth, 0));
        EXPECT_EQ(page->methodGrid().pageControl()->currentPage(), c.currentPage);
        EXPECT_EQ(page->methodGrid().scrollView()->contentOffset(), ui::Point(c.offset, 0));
        // The page control is hidden when there is one page or none.
        EXPECT_EQ(page->methodGrid().pageControl()->isHidden(), c.pages <= 1);
    }
}

// Methods without a picture get no button, so a chosen method's index in the order answer can
// lie pages beyond its button.
TEST_F(BottomViewLayoutTest, ChosenMethodsPageIsWhereItsButtonStands) {
    useDevice("iPhone");
    auto page = BottomView::create(settings, client);
    // 14 buttons at 6 per page make 3 pages. The chosen method is found by its tag, so tag 18 is
    // the thirteenth button: 12 / 6 gives page 2 and an offset of 2 × 278 = 556.
    for (int tag = 6; tag < 20; ++tag) {  // methods 0 to 5 have no picture
        auto button = std::make_shared<ui::Button>(ui::Rect(0, 0, 86, 59));
        button->setTag(tag);
        page->methodGrid().paymentViewArray().push_back(button);
    }
    page->methodGrid().setSelectPayMode(11);  // the sixth button: the first page
    page->setFrame(ui::Rect(0, 0, 320, 480));
    page->layoutIfNeeded();
    EXPECT_EQ(page->methodGrid().pageControl()->numberOfPages(), 3);
    EXPECT_EQ(page->methodGrid().pageControl()->currentPage(), 0);
    EXPECT_EQ(page->methodGrid().scrollView()->contentOffset(), ui::Point(0, 0));

    page->methodGrid().setSelectPayMode(18);  // the thirteenth button: the third page
    // The width is unchanged, so a forced pass is needed to pick up the new choice.
    page->layoutSubviews2();
    EXPECT_EQ(page->methodGrid().pageControl()->currentPage(), 2);
    EXPECT_EQ(page->methodGrid().scrollView()->contentOffset(), ui::Point(556, 0));
}

TEST_F(BottomViewLayoutTest, UnchangedWidthPlacesNothingWhileTheForcedPassPlacesEverything) {
    const auto page = makePage("iPhone", {480, 320});
    const ui::Rect area = page->methodGrid().payModeBackground()->frame();
    const ui::Rect form = page->cardForm().cardInfoView()->frame();
    // Moved since the last pass, and eleven methods that now need two pages.
    page->methodGrid().payModeBackground()->setFrame(ui::Rect(1, 2, 3, 4));
    page->cardForm().cardInfoView()->setFrame(ui::Rect(5, 6, 7, 8));
    addMethodButtons(*page, 11);
    page->methodGrid().setSelectPayMode(10);

    // Only the height changes, so layoutIfNeeded leaves every moved frame in place, keeps the 320
    // heights, and leaves the grid with no pages.
    page->setFrame(ui::Rect(0, 0, 480, 276));  // the title bar went away: only the height changed
    page->layoutIfNeeded();
    EXPECT_EQ(page->methodGrid().payModeBackground()->frame(), ui::Rect(1, 2, 3, 4));
    EXPECT_EQ(page->cardForm().cardInfoView()->frame(), ui::Rect(5, 6, 7, 8));
    EXPECT_EQ(page->background()->frame(), ui::Rect(0, 0, 480, 320));
    EXPECT_EQ(page->stateView()->frame(), ui::Rect(0, 0, 480, 320));
    EXPECT_EQ(page->methodGrid().pageControl()->numberOfPages(), 0);
    EXPECT_EQ(page->methodGrid().scrollView()->contentOffset(), ui::Point(0, 0));
    // The content height comes from the method area's bottom, 172 + 155 = 327, so it is unaffected
    // by the page height.
    EXPECT_EQ(page->broadHeight(), 327);

    // The forced pass restores the frames and pages the 11 methods at 10 per page into 2 pages.
    // The chosen tenth index lands on page 1, which gives an offset of 460.
    page->layoutSubviews2();
    EXPECT_EQ(page->methodGrid().payModeBackground()->frame(), area);
    EXPECT_EQ(page->cardForm().cardInfoView()->frame(), form);
    EXPECT_EQ(page->background()->frame(), ui::Rect(0, 0, 480, 276));
    EXPECT_EQ(page->stateView()->frame(), ui::Rect(0, 0, 480, 276));
    EXPECT_EQ(page->methodGrid().pageControl()->numberOfPages(), 2);
    EXPECT_FALSE(page->methodGrid().pageControl()->isHidden());
    EXPECT_EQ(page->methodGrid().scrollView()->contentOffset(), ui::Point(460, 0));
    EXPECT_EQ(page->broadHeight(), 327);

    // A new width runs the platform's pass in full again.
    page->setFrame(ui::Rect(0, 0, 320, 436));
    page->layoutIfNeeded();
    EXPECT_EQ(page->methodGrid().payModeBackground()->frame(), ui::Rect(21, 172, 278, 151.5));
    EXPECT_EQ(page->methodGrid().pageControl()->numberOfPages(), 2);
    // At 320 wide the content is 172 + 151.5 = 323.5, cut to 323, and 11 methods at 6 per page
    // still make 2 pages.
    EXPECT_EQ(page->broadHeight(), 323);
}

}  // namespace
