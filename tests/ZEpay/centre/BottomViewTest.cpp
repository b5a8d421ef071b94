#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEpay/widgets/CustomPageControl.h"
#include "libs/ZEpay/widgets/CustomTextFieldEx.h"
#include "libs/ZEpay/widgets/ProgressView.h"
#include "libs/ZEpay/widgets/StateView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TextField.h"
#include "tests/ZEpay/centre/CentrePageTest.h"

namespace {

class BottomViewTest : public testing_support::CentrePageTest {
protected:
    std::shared_ptr<BottomView> makeFreshPage(const std::string& model = "iPhone") {
        useDevice(model);
        return BottomView::create(settings, client);
    }
};

using Views = std::vector<std::shared_ptr<ui::View>>;

TEST_F(BottomViewTest, AddsEveryPartToItsParentInDrawingOrder) {
    const auto page = makeFreshPage();
    const struct {
        const char* parent;
        std::shared_ptr<ui::View> view;
        Views children;
    } tree[] = {
        {"page", page, {page->background(), page->stateView(), page->waitProgress()}},
        {"background",
         page->background(),
         {page->topBackgroundImgView(), page->payModeBackground(), page->payModeTitleBg(),
          page->cardInfoView(), page->selectMoneyTitle(), page->selectMoneyBackground()}},
        {"order summary",
         page->topBackgroundImgView(),
         {page->gameNameTitle(), page->propNameTitle(), page->payNameTitle(), page->gameName(),
          page->propName(), page->payName(), page->unitLabel()}},
        {"method area", page->payModeBackground(), {page->scrollView(), page->pageControl()}},
        {"method header", page->payModeTitleBg(), {page->payModeTitle()}},
        {"card form",
         page->cardInfoView(),
         {page->userNametitle(), page->userNameTip(), page->userNameField(), page->passwordtitle(),
          page->passwordTip(), page->passwordField(), page->remarkLabel(), page->submitBtn()}},
        {"amount area",
         page->selectMoneyBackground(),
         {page->selectMoneyView(), page->showMoreMoneyBtn()}},
    };
    for (const auto& node : tree) {
        SCOPED_TRACE(node.parent);
        EXPECT_EQ(node.view->subviews(), node.children);
    }
    EXPECT_EQ(page->frame(), ui::Rect());
    EXPECT_EQ(page->background()->frame(), ui::Rect());
    EXPECT_TRUE(page->clipsToBounds());
}

TEST_F(BottomViewTest, LabelsCarryTheirTextsFontsAndColours) {
    const auto page = makeFreshPage();
    const ui::Color grey = ui::Color::rgb255(130, 129, 134);
    const ui::Color dark = ui::Color::rgb255(46, 46, 46);
    const ui::Color light = ui::Color::rgb255(156, 156, 156);
    const auto font = ui::Font::systemFont;
    const struct {
        std::shared_ptr<ui::Label> label;
        const char* text;
        ui::Font font;
        ui::Color colour;
    } labels[] = {
        {page->gameNameTitle(), "游戏名称", font(14), grey},
        {page->propNameTitle(), "购买物品", font(14), grey},
        {page->payNameTitle(), "支付金额", font(14), grey},
        {page->gameName(), "", font(14), ui::Color::black()},
        {page->propName(), "", font(14), ui::Color::black()},
        {page->payName(), "", font(16), ui::Color::rgb255(236, 77, 0)},
        {page->unitLabel(), "元", font(12), ui::Color::black()},
        {page->payModeTitle(), "支付方式", ui::Font::boldSystemFont(13), ui::Color::black()},
        {page->userNametitle(), "请输入充值卡号", font(14), dark},
        {page->userNameTip(), "", font(12), light},
        {page->passwordtitle(), "请输入充值密码", font(14), dark},
        {page->passwordTip(), "", font(12), light},
        {page->remarkLabel(), "", font(12), light},
        {page->selectMoneyTitle(), "请选择面额", font(14), ui::Color::black()},
    };
    for (const auto& l : labels) {
        SCOPED_TRACE(l.text);
        EXPECT_EQ(l.label->text(), l.text);
        EXPECT_EQ(l.label->font(), l.font);
        EXPECT_EQ(l.label->textColor(), l.colour);
        EXPECT_EQ(l.label->backgroundColor(), ui::Color::clear());
        EXPECT_EQ(l.label->textAlignment(), ui::TextAlignment::Left);
    }
    EXPECT_EQ(page->remarkLabel()->numberOfLines(), 5);
}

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
        const auto page = makeFreshPage(c.model);
        EXPECT_EQ(page->isPAD(), c.isPad);
        ASSERT_TRUE(page->payModeBackground()->image());
        EXPECT_EQ(page->payModeBackground()->image()->file(), picture(c.methodArea));
        if (c.header) {
            ASSERT_TRUE(page->payModeTitleBg()->image());
            EXPECT_EQ(page->payModeTitleBg()->image()->file(), picture(c.header));
        } else {
            EXPECT_FALSE(page->payModeTitleBg()->image());
        }
    }
}

TEST_F(BottomViewTest, StartsWithTheFormAmountsPanelAndOverlayHiddenAndNothingChosen) {
    const auto page = makeFreshPage();
    for (const auto& hidden :
         Views{page->cardInfoView(), page->selectMoneyTitle(), page->selectMoneyBackground(),
               page->stateView(), page->waitProgress()}) {
        EXPECT_TRUE(hidden->isHidden());
    }
    EXPECT_FALSE(page->background()->isHidden());
    EXPECT_EQ(page->pageControl()->numberOfPages(), 0);
    EXPECT_EQ(page->selectPayMode(), 0);
    EXPECT_EQ(page->selectPayMoney(), -1);
    EXPECT_EQ(page->kind(), 0);
    EXPECT_EQ(page->broadHeight(), 0);
    EXPECT_EQ(page->clickFieldTag(), 0);
    EXPECT_FALSE(page->isShowKeyBoard());
    EXPECT_TRUE(page->paymentViewArray().empty());
    EXPECT_TRUE(page->chooseMoneyArray().empty());
    EXPECT_TRUE(page->payTypeList().empty());
    EXPECT_TRUE(page->dataMap().empty());
    EXPECT_TRUE(page->appSchemeMap().empty());
    EXPECT_EQ(page->service(), client);
    EXPECT_TRUE(page->payType());
}

TEST_F(BottomViewTest, ScrollViewsAndButtonsAreSetUpForTheirRoles) {
    const auto page = makeFreshPage();
    EXPECT_EQ(page->background()->tag(), 1);
    EXPECT_EQ(page->background()->delegate(), page);
    EXPECT_EQ(page->background()->backgroundColor(), ui::Color::clear());

    const auto& methods = *page->scrollView();
    EXPECT_EQ(methods.tag(), 2);
    EXPECT_EQ(methods.delegate(), page);
    EXPECT_TRUE(methods.isPagingEnabled());
    EXPECT_FALSE(methods.showsHorizontalScrollIndicator());
    EXPECT_FALSE(methods.showsVerticalScrollIndicator());
    EXPECT_TRUE(page->payModeBackground()->isUserInteractionEnabled());
    EXPECT_TRUE(page->selectMoneyView()->clipsToBounds());

    EXPECT_EQ(page->showMoreMoneyBtn()->tag(), 1);
    const auto more = page->showMoreMoneyBtn()->backgroundImageForState(ui::ControlState::Normal);
    const auto submit = page->submitBtn()->backgroundImageForState(ui::ControlState::Normal);
    ASSERT_TRUE(more && submit);
    EXPECT_EQ(more->file(), picture("showMore.png"));
    EXPECT_EQ(submit->file(), picture("submit.png"));
}

TEST_F(BottomViewTest, CardFieldsAskThePageBeforeEditingAndKeepTheirTag) {
    const auto page = makeFreshPage();
    const struct {
        std::shared_ptr<CustomTextFieldEx> field;
        int tag;
        ui::KeyboardType keyboard;
        bool secure;
    } fields[] = {
        {page->userNameField(), 1, ui::KeyboardType::AsciiCapable, false},
        {page->passwordField(), 2, ui::KeyboardType::Default, true},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.tag);
        auto& inner = *f.field->textField();
        EXPECT_EQ(inner.tag(), f.tag);
        EXPECT_EQ(inner.keyboardType(), f.keyboard);
        EXPECT_EQ(inner.isSecureTextEntry(), f.secure);
        ASSERT_TRUE(f.field->subviews().front());
        const auto background = std::dynamic_pointer_cast<ui::ImageView>(f.field->subviews()[0]);
        ASSERT_TRUE(background && background->image());
        EXPECT_EQ(background->image()->file(), picture("inputField.png"));

        ASSERT_TRUE(inner.becomeFirstResponder());
        EXPECT_EQ(page->clickFieldTag(), f.tag);
    }
}

TEST_F(BottomViewTest, BusyOverlayLiesOnTopWithItsOrderTitle) {
    const auto page = makeFreshPage();
    EXPECT_EQ(page->subviews().back(), page->waitProgress());
    const auto title = std::dynamic_pointer_cast<ui::Label>(
        page->waitProgress()->subviews().front()->subviews().back());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "订单提交中...");
    EXPECT_EQ(title->font(), ui::Font::systemFont(12));
}

TEST_F(BottomViewTest, PanelsLoadedPageHidesTheOverlayAndShowsThePanelInsteadOfThePage) {
    auto page = makePage("iPhone", {480, 320});
    page->waitProgress()->setHidden(false);
    ns::NotificationCenter::defaultCenter().post(StateView::kWebLoadNotification);
    EXPECT_TRUE(page->waitProgress()->isHidden());
    EXPECT_FALSE(page->stateView()->isHidden());
    EXPECT_TRUE(page->background()->isHidden());

    page->showStateView(false);
    EXPECT_TRUE(page->stateView()->isHidden());
    EXPECT_FALSE(page->background()->isHidden());

    page.reset();  // a page that is gone hears nothing more
    ns::NotificationCenter::defaultCenter().post(StateView::kWebLoadNotification);
}

}  // namespace
