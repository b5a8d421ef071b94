/*
 * Builds the order summary's picture panel and its seven labels once, then places them for a
 * layout case and fills in the three order texts. The constructor adds every label to the panel,
 * so all label frames are in the panel's coordinates. place reads the case's geometry row for the
 * panel's frame, picture and caption spacing. show only changes texts: the amount label is sized
 * to its text, and the unit set after it, only when place runs. So the unit's position follows the
 * amount shown at the last place call.
 */
#include "libs/ZEpay/centre/OrderSummary.h"

#include "libs/ZEpay/centre/PayViews.h"

namespace {

const ui::Color kCaptionGrey = ui::Color::rgb255(130, 129, 134);
const ui::Color kAmountOrange = ui::Color::rgb255(236, 77, 0);

constexpr double kSummaryTop = 11;
constexpr double kCaptionX = 25;
constexpr ui::Size kCaption{56, 15};
constexpr double kValueGap = 10;
constexpr double kValueWidth = 200;
constexpr double kPayNameRaise = 4;
constexpr double kUnitGap = 2;
constexpr double kUnitWidth = 20;

}  // namespace

OrderSummary::OrderSummary() : topBackgroundImgView_(std::make_shared<ui::ImageView>()) {
    const ui::Font caption = ui::Font::systemFont(14);
    gameNameTitle_ = PayViews::label("游戏名称", caption, kCaptionGrey);
    propNameTitle_ = PayViews::label("购买物品", caption, kCaptionGrey);
    payNameTitle_ = PayViews::label("支付金额", caption, kCaptionGrey);
    gameName_ = PayViews::label("", caption, ui::Color::black());
    propName_ = PayViews::label("", caption, ui::Color::black());
    payName_ = PayViews::label("", ui::Font::systemFont(16), kAmountOrange);
    unitLabel_ = PayViews::label("元", ui::Font::systemFont(12), ui::Color::black());
    for (const auto& label : {gameNameTitle_, propNameTitle_, payNameTitle_, gameName_, propName_,
                              payName_, unitLabel_}) {
        topBackgroundImgView_->addSubview(label);
    }
}

void OrderSummary::place(BottomViewLayout::Case layoutCase, double pageWidth) {
    using Layout = BottomViewLayout;
    const Layout::Geometry& geometry = Layout::geometryFor(layoutCase);
    // The panel takes the case's fixed x when it has one (the wide pad case, 33), else it is
    // centred. A narrow phone page 320 wide with a 301-wide panel gets x = (320 − 301) / 2 = 9.5.
    topBackgroundImgView_->setFrame(ui::Rect(
        {geometry.summaryX.value_or(Layout::centred(pageWidth, geometry.summary.width)),
         kSummaryTop},
        geometry.summary));
    topBackgroundImgView_->setImage(PayViews::picture(geometry.summaryPicture));

    gameNameTitle_->setFrame(ui::Rect({kCaptionX, geometry.gameTitleY}, kCaption));
    // Each caption sits its case's gap under the one above. On a narrow phone the game caption is
    // at y 27, the goods caption at 27 + 15 + 12 = 54, and the amount caption at 54 + 15 + 27 =
    // 96.
    propNameTitle_->setFrame(
        Layout::below(gameNameTitle_->frame(), kCaptionX, geometry.propTitleGap, kCaption));
    payNameTitle_->setFrame(
        Layout::below(propNameTitle_->frame(), kCaptionX, geometry.payTitleGap, kCaption));

    // Each value starts 10 points right of its caption's right edge (25 + 56 + 10 = 91), as wide
    // as kValueWidth and as high as a caption, moved up by `raise` points; only the amount uses a
    // non-zero raise (4).
    const auto valueBeside = [](const ui::Rect& caption, double raise) {
        return ui::Rect(caption.maxX() + kValueGap, caption.y() - raise, kValueWidth,
                        kCaption.height);
    };
    gameName_->setFrame(valueBeside(gameNameTitle_->frame(), 0));
    propName_->setFrame(valueBeside(propNameTitle_->frame(), 0));
    payName_->setFrame(valueBeside(payNameTitle_->frame(), kPayNameRaise));
    // sizeToFit fits the amount label to its current text, so the unit label, placed from the
    // amount's right edge, follows it. The unit keeps the caption's y, not the amount's raised
    // one.
    payName_->sizeToFit();
    unitLabel_->setFrame(ui::Rect(payName_->frame().maxX() + kUnitGap, payNameTitle_->frame().y(),
                                  kUnitWidth, kCaption.height));
}

void OrderSummary::show(const std::string& game, const std::string& goods,
                        const std::string& amount) {
    gameName_->setText(game);
    propName_->setText(goods);
    payName_->setText(amount);
}
