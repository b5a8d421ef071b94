/*
 * Checks the payment centre page as construction leaves it, and how it swaps its busy overlay,
 * panel and background when its own panel finishes loading. Each test gets a page from the
 * CentrePageTest fixture, which writes the fixture pictures and supplies settings and a recording
 * pay client. Parts are reached through the summary, method grid, card form and dialogue
 * accessors. Most tests run a table of expected values through a loop with SCOPED_TRACE, so a
 * failure names the row it came from.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEpay/centre/OrderSummary.h"
#include "libs/ZEpay/centre/PayDialogue.h"
#include "libs/ZEpay/centre/PaymentMethodGrid.h"
#include "libs/ZEpay/centre/PrepaidCardForm.h"
#include "libs/ZEpay/widgets/CustomPageControl.h"
#include "libs/ZEpay/widgets/CustomTextFieldEx.h"
#include "libs/ZEpay/widgets/ProgressView.h"
#include "libs/ZEpay/widgets/StateView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TextField.h"
#include "platform/web/HeadlessWebViewBackend.h"
#include "tests/ZEpay/centre/CentrePageTest.h"

namespace {

// Adds a page maker that, unlike the fixture's makePage, sets no frame and runs no layout, so
// these tests see only what construction did.
class BottomViewTest : public testing_support::CentrePageTest {
protected:
    // useDevice has to run before create, because the page settles isPAD and its method-area
    // pictures at creation. That is why the tablet test makes one page per model rather than
    // switching models on one page.
    std::shared_ptr<BottomView> makeFreshPage(const std::string& model = "iPhone") {
        useDevice(model);
        return BottomView::create(settings, client);
    }
};

using Views = std::vector<std::shared_ptr<ui::View>>;

// Whole subview vectors are compared, so each row checks both which views a parent holds and their
// back-to-front drawing order. A missing, extra or reordered child fails the row.
TEST_F(BottomViewTest, AddsEveryPartToItsParentInDrawingOrder) {
    const auto page = makeFreshPage();
    // Each row holds a trace name, the parent view and the exact children expected under it.
    const struct {
        const char* parent;
        std::shared_ptr<ui::View> view;
        Views children;
    } tree[] = {
        {"page", page, {page->background(), page->stateView(), page->waitProgress()}},
        {"background",
         page->background(),
         {page->summary().topBackgroundImgView(), page->methodGrid().payModeBackground(), page->methodGrid().payModeTitleBg(),
          page->cardForm().cardInfoView(), page->cardForm().selectMoneyTitle(), page->cardForm().selectMoneyBackground()}},
        {"order summary",
         page->summary().topBackgroundImgView(),
         {page->summary().gameNameTitle(), page->summary().propNameTitle(), page->summary().payNameTitle(), page->summary().gameName(),
          page->summary().propName(), page->summary().payName(), page->summary().unitLabel()}},
        {"method area", page->methodGrid().payModeBackground(), {page->methodGrid().scrollView(), page->methodGrid().pageControl()}},
        {"method header", page->methodGrid().payModeTitleBg(), {page->methodGrid().payModeTitle()}},
        {"card form",
         page->cardForm().cardInfoView(),
         {page->cardForm().userNametitle(), page->cardForm().userNameTip(), page->cardForm().userNameField(), page->cardForm().passwordtitle(),
          page->cardForm().passwordTip(), page->cardForm().passwordField(), page->cardForm().remarkLabel(), page->cardForm().submitBtn()}},
        {"amount area",
         page->cardForm().selectMoneyBackground(),
         {page->cardForm().selectMoneyView(), page->cardForm().showMoreMoneyBtn()}},
    };
    for (const auto& node : tree) {
        SCOPED_TRACE(node.parent);
        EXPECT_EQ(node.view->subviews(), node.children);
    }
    // Without makePage's setFrame and layout, the page and its background stay at the zero rect.
    EXPECT_EQ(page->frame(), ui::Rect());
    EXPECT_EQ(page->background()->frame(), ui::Rect());
    EXPECT_TRUE(page->clipsToBounds());
}

// Summary titles use the grey, card titles the dark grey, and tips and remark the light grey.
// Value labels start empty until an order fills them.
TEST_F(BottomViewTest, LabelsCarryTheirTextsFontsAndColours) {
    const auto page = makeFreshPage();
    const ui::Color grey = ui::Color::rgb255(130, 129, 134);
    const ui::Color dark = ui::Color::rgb255(46, 46, 46);
    const ui::Color light = ui::Color::rgb255(156, 156, 156);
    // Alias so that rows read font(14) and only the bold method title names its own font call.
    const auto font = ui::Font::systemFont;
    const struct {
        std::shared_ptr<ui::Label> label;
        const char* text;
        ui::Font font;
        ui::Color colour;
    } labels[] = {
        {page->summary().gameNameTitle(), "游戏名称", font(14), grey},
        {page->summary().propNameTitle(), "购买物品", font(14), grey},
        {page->summary().payNameTitle(), "支付金额", font(14), grey},
        {page->summary().gameName(), "", font(14), ui::Color::black()},
        {page->summary().propName(), "", font(14), ui::Color::black()},
        {page->summary().payName(), "", font(16), ui::Color::rgb255(236, 77, 0)},
        {page->summary().unitLabel(), "元", font(12), ui::Color::black()},
        {page->methodGrid().payModeTitle(), "支付方式", ui::Font::boldSystemFont(13), ui::Color::black()},
        {page->cardForm().userNametitle(), "请输入充值卡号", font(14), dark},
        {page->cardForm().userNameTip(), "", font(12), light},
        {page->cardForm().passwordtitle(), "请输入充值密码", font(14), dark},
        {page->cardForm().passwordTip(), "", font(12), light},
        {page->cardForm().remarkLabel(), "", font(12), light},
        {page->cardForm().selectMoneyTitle(), "请选择面额", font(14), ui::Color::black()},
    };
    // Clear background and left alignment are shared by every row, so they are checked in the loop
    // rather than stored in the table.
    for (const auto& l : labels) {
        SCOPED_TRACE(l.text);
        EXPECT_EQ(l.label->text(), l.text);
        EXPECT_EQ(l.label->font(), l.font);
        EXPECT_EQ(l.label->textColor(), l.colour);
        EXPECT_EQ(l.label->backgroundColor(), ui::Color::clear());
        EXPECT_EQ(l.label->textAlignment(), ui::TextAlignment::Left);
    }
    // The remark label is checked here for five lines, apart from the shared checks above.
    EXPECT_EQ(page->cardForm().remarkLabel()->numberOfLines(), 5);
}

// Model strings are matched exactly, case included. "iPad" and "iPad mini" take the tablet
// pictures, while lower-case "ipad" falls to the phone ones, as the last row asserts.
TEST_F(BottomViewTest, TabletModelsTakeTheTabletPicturesAndEveryOtherModelThePhoneOnes) {
    const struct {
        const char* model;
        bool isPad;
        const char* methodArea;
        const char* header;  // none on phones
    } cases[] = {
        {"iPad", true, "ipad/ipad_paymentTypeBg.png", "ipad/payModeTitle.png"},
        {"iPad mini", true, "ipad/ipad_paymentTypeBg.png", "ipad/payModeTitle.png"},
        {"iPhone", false, "iphone/iphone_paymentTypeBg.png", nullptr},
        {"iPod touch", false, "iphone/iphone_paymentTypeBg.png", nullptr},
        {"ipad", false, "iphone/iphone_paymentTypeBg.png", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        // A fresh page per row, since the device is read only when the page is created.
        const auto page = makeFreshPage(c.model);
        EXPECT_EQ(page->isPAD(), c.isPad);
        // ASSERT ends the row before file() is called on a missing image.
        ASSERT_TRUE(page->methodGrid().payModeBackground()->image());
        EXPECT_EQ(page->methodGrid().payModeBackground()->image()->file(), picture(c.methodArea));
        // A null header in the row means the title background must carry no image at all, not
        // merely a different one.
        if (c.header) {
            ASSERT_TRUE(page->methodGrid().payModeTitleBg()->image());
            EXPECT_EQ(page->methodGrid().payModeTitleBg()->image()->file(), picture(c.header));
        } else {
            EXPECT_FALSE(page->methodGrid().payModeTitleBg()->image());
        }
    }
}

// A new page shows only its background. The card form, amount area, panel and busy overlay wait
// until an order or a chosen method brings them up.
TEST_F(BottomViewTest, StartsWithTheFormAmountsPanelAndOverlayHiddenAndNothingChosen) {
    const auto page = makeFreshPage();
    for (const auto& hidden :
         Views{page->cardForm().cardInfoView(), page->cardForm().selectMoneyTitle(), page->cardForm().selectMoneyBackground(),
               page->stateView(), page->waitProgress()}) {
        EXPECT_TRUE(hidden->isHidden());
    }
    EXPECT_FALSE(page->background()->isHidden());
    // No methods have been loaded yet, so the page control has zero pages.
    EXPECT_EQ(page->methodGrid().pageControl()->numberOfPages(), 0);
    // The method index starts at 0, while the amount uses -1 for none chosen. A check for a chosen
    // amount therefore has to compare with -1, not 0.
    EXPECT_EQ(page->methodGrid().selectPayMode(), 0);
    EXPECT_EQ(page->cardForm().selectPayMoney(), -1);
    EXPECT_EQ(page->dialogue().kind(), 0);
    EXPECT_EQ(page->broadHeight(), 0);
    EXPECT_EQ(page->cardForm().clickFieldTag(), 0);
    EXPECT_FALSE(page->isShowKeyBoard());
    EXPECT_TRUE(page->methodGrid().paymentViewArray().empty());
    EXPECT_TRUE(page->cardForm().chooseMoneyArray().empty());
    EXPECT_TRUE(page->dialogue().payTypeList().empty());
    EXPECT_TRUE(page->dialogue().dataMap().empty());
    EXPECT_TRUE(page->dialogue().appSchemeMap().empty());
    // The dialogue holds the same client object passed to create, which is how later tests see its
    // requests in client->sent.
    EXPECT_EQ(page->dialogue().service(), client);
    // Unlike the empty lists and maps above, payType already exists on a fresh page.
    EXPECT_TRUE(page->dialogue().payType());
}

// The page is delegate of both scroll views, and the tags 1 and 2 let its shared callbacks tell
// the page background from the method pages. PageActionsTest relies on this when the background's
// deceleration end moves no page dots.
TEST_F(BottomViewTest, ScrollViewsAndButtonsAreSetUpForTheirRoles) {
    const auto page = makeFreshPage();
    EXPECT_EQ(page->background()->tag(), 1);
    EXPECT_EQ(page->background()->delegate(), page);
    EXPECT_EQ(page->background()->backgroundColor(), ui::Color::clear());

    const auto& methods = *page->methodGrid().scrollView();
    EXPECT_EQ(methods.tag(), 2);
    EXPECT_EQ(methods.delegate(), page);
    EXPECT_TRUE(methods.isPagingEnabled());
    EXPECT_FALSE(methods.showsHorizontalScrollIndicator());
    EXPECT_FALSE(methods.showsVerticalScrollIndicator());
    // User interaction is checked as enabled on the method area background.
    EXPECT_TRUE(page->methodGrid().payModeBackground()->isUserInteractionEnabled());
    EXPECT_TRUE(page->cardForm().selectMoneyView()->clipsToBounds());

    EXPECT_EQ(page->cardForm().showMoreMoneyBtn()->tag(), 1);
    const auto more = page->cardForm().showMoreMoneyBtn()->backgroundImageForState(ui::ControlState::Normal);
    const auto submit = page->cardForm().submitBtn()->backgroundImageForState(ui::ControlState::Normal);
    // Both images are asserted before file() is called on either of them.
    ASSERT_TRUE(more && submit);
    EXPECT_EQ(more->file(), picture("showMore.png"));
    EXPECT_EQ(submit->file(), picture("submit.png"));
}

// Each card field wrapper holds an inner platform text field, which carries the tag, keyboard type
// and secure entry flag, plus a background image as its first subview.
TEST_F(BottomViewTest, CardFieldsAskThePageBeforeEditingAndKeepTheirTag) {
    const auto page = makeFreshPage();
    const struct {
        std::shared_ptr<CustomTextFieldEx> field;
        int tag;
        ui::KeyboardType keyboard;
        bool secure;
    } fields[] = {
        {page->cardForm().userNameField(), 1, ui::KeyboardType::AsciiCapable, false},
        {page->cardForm().passwordField(), 2, ui::KeyboardType::Default, true},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.tag);
        // Tag, keyboard and secure entry are read from the inner field, not from the wrapper.
        auto& inner = *f.field->textField();
        EXPECT_EQ(inner.tag(), f.tag);
        EXPECT_EQ(inner.keyboardType(), f.keyboard);
        EXPECT_EQ(inner.isSecureTextEntry(), f.secure);
        // Only the first wrapper subview is expected to be the input background picture.
        ASSERT_TRUE(f.field->subviews().front());
        const auto background = std::dynamic_pointer_cast<ui::ImageView>(f.field->subviews()[0]);
        ASSERT_TRUE(background && background->image());
        EXPECT_EQ(background->image()->file(), picture("inputField.png"));

        // When a field starts editing, the page records that field's tag in clickFieldTag: 1 for
        // the card number and 2 for the password. Before any edit the value is 0, as the
        // initial-state test shows.
        ASSERT_TRUE(inner.becomeFirstResponder());
        EXPECT_EQ(page->cardForm().clickFieldTag(), f.tag);
    }
}

// The overlay is the page's last subview, so it draws over both the background and the panel.
TEST_F(BottomViewTest, BusyOverlayLiesOnTopWithItsOrderTitle) {
    const auto page = makeFreshPage();
    EXPECT_EQ(page->subviews().back(), page->waitProgress());
    // The title is found by position: the last subview of the overlay's first subview. The spinner
    // is the first subview of that same view.
    const auto title = std::dynamic_pointer_cast<ui::Label>(
        page->waitProgress()->subviews().front()->subviews().back());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "订单提交中...");
    EXPECT_EQ(title->font(), ui::Font::systemFont(12));
}

TEST_F(BottomViewTest, PanelsLoadedPageHidesTheOverlayAndShowsThePanelInsteadOfThePage) {
    // Laid out at 480 x 320 so the panel can show.
    auto page = makePage("iPhone", {480, 320});
    // Shows the overlay and starts its spinner, which the notification must then stop.
    page->showWaitProgress();
    const auto spinner = std::dynamic_pointer_cast<ui::ActivityIndicatorView>(
        page->waitProgress()->subviews().front()->subviews().front());
    ASSERT_TRUE(spinner && spinner->isAnimating());
    // Posted with the page's own state view as sender. The page answers by hiding the overlay,
    // stopping its spinner, showing the panel and hiding its background.
    ns::NotificationCenter::defaultCenter().post(StateView::kWebLoadNotification, {}, nullptr,
                                                 page->stateView().get());
    EXPECT_TRUE(page->waitProgress()->isHidden());
    EXPECT_FALSE(spinner->isAnimating()) << "hidden with its hide step";
    EXPECT_FALSE(page->stateView()->isHidden());
    EXPECT_TRUE(page->background()->isHidden());

    // Passing false reverses the swap: the panel hides and the background returns.
    page->showStateView(false);
    EXPECT_TRUE(page->stateView()->isHidden());
    EXPECT_FALSE(page->background()->isHidden());

    page.reset();  // a page that is gone hears nothing more
    // Posted with no sender after the only owner let go. The check passes as long as nothing
    // reacts to the post.
    ns::NotificationCenter::defaultCenter().post(StateView::kWebLoadNotification);
}

// Two pages are live at once, and a load finished in one panel must change only that page.
TEST_F(BottomViewTest, APageHearsOnlyItsOwnPanel) {
    const auto page = makePage("iPhone", {480, 320});
    const auto other = makePage("iPhone", {480, 320});
    // Other's overlay is shown first, so a page that reacted to every sender's notification would
    // hide it and fail the last check.
    other->waitProgress()->setHidden(false);
    page->stateView()->showWebView("http://pay.test/c", StateView::WebViewKind::FullPanel);
    // Finishing the headless load in page's own panel is what brings that panel into view.
    static_cast<web::HeadlessWebViewBackend&>(page->stateView()->webView()->backend()).finishLoad();
    EXPECT_FALSE(page->stateView()->isHidden());
    EXPECT_TRUE(other->stateView()->isHidden());
    EXPECT_FALSE(other->waitProgress()->isHidden());
}

}  // namespace
