/*
 * Builds and lays out the after-registration view. The constructor creates and styles the labels
 * and buttons, taking pictures and fonts from four-column tables by the screen column fixed at
 * creation. layoutSubviews places everything from the kGeometry row chosen for the current size.
 * Each frame is positioned from the one above it: the bar, picture, success label, suggestion and
 * bind button form a chain, and the login button hangs off the bind button.
 */
#include "libs/ZEuser/screens/SuggestView.h"

#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"

namespace {

// Columns run phone portrait, phone landscape, tablet portrait, tablet landscape, as kGeometry's
// designated initialisers show.
const FourColumns<const char*> kSuccessPicture{"registerYes.png", "registerYes.png",
                                               "registerYes_iPad.png", "registerYes_iPad.png"};
const FourColumns<const char*> kBindPicture{"registerBtn.png", "19.png", "3.png", "ipadwred2.png"};
const FourColumns<const char*> kLoginPicture{"confirmBtn2.png", "10.png", "4.png", "ipadwblue.png"};
const FourColumns<double> kSuccessFont{18, 18, 30, 30};
const FourColumns<double> kSuggestionFont{13, 11, 24, 24};
const FourColumns<double> kButtonFont{18, 18, 28, 28};

// Frames per column; W and H are the view's size cut to whole points, tw the success label's
// fitted width cut to whole points. Everything is centred across the view.
struct SuggestGeometry {
    double barHeight;
    double pictureSide;
    double pictureTopBarScale;  // the picture's top: bar y + this x bar height + the gap
    double pictureTopGap;
    double successOffset;  // from the picture's bottom
    double successHeight;
    double suggestionCentredWidth;  // the suggestion is centred as if it were this wide
    double suggestionWidth;
    double suggestionGap;
    double suggestionHeight;
    ui::Size bind;
    std::optional<double> bindRise;  // from the view's bottom; empty: below the suggestion
    std::optional<double> bindRiseOn480Screen;  // on a main screen exactly 480 points tall
    // Used only when bindRise is empty. Tablet landscape is the one row without a rise, so there
    // the bind button sits 26 points below the suggestion.
    double bindGapBelowSuggestion;
    ui::Size login;
    double loginOverlap;  // over the bind button's bottom edge
};

// Phone portrait, traced: the bar is 62 high; the picture top is 0 + 1.3×62 + 0 = 80.6 and its
// bottom 210.6; the success label starts at 205.6 and ends at 224.6; the suggestion starts at
// 236.6; the bind button starts at H − 152; the login button starts 7 above the bind button's
// bottom.
const FourColumns<SuggestGeometry> kGeometry{
    .phonePortrait =
        {62, 130, 1.3, 0, -5, 19, 230, 230, 12, 33, {255, 50}, 152, 132, 0, {255, 50}, 7},
    .phoneLandscape = {50,
                       107,
                       1,
                       0,
                       0,
                       16,
                       299,
                       399,
                       10,
                       14,
                       {349.5, 42},
                       88.5,
                       std::nullopt,
                       0,
                       {349.5, 37},
                       6},
    .tabletPortrait = {100,
                       250,
                       1,
                       60,
                       -5,
                       34,
                       565,
                       565,
                       12,
                       60,
                       {591.5, 79.5},
                       309.5,
                       std::nullopt,
                       0,
                       {591.5, 79.5},
                       9},
    .tabletLandscape = {100,
                        250,
                        1,
                        0,
                        -5,
                        34,
                        759,
                        759,
                        12,
                        60,
                        {784, 80},
                        std::nullopt,
                        std::nullopt,
                        26,
                        {784, 80},
                        9},
};

ui::Color textColor() {
    return ui::Color::rgb255(50, 50, 50, 1);
}

bool isOn480Screen() {
    // This compares the main screen's full height, not this view's, by exact equality in points.
    return ui::Screen::main().bounds().height() == 480;
}

}  // namespace

// looks_ is declared first, so it is set before the body's table lookups and makeButton read it.
// It is never re-evaluated, unlike the geometry row.
SuggestView::SuggestView()
    : looks_(screenColumnAtCreation()),
      topView_(std::make_shared<CustomTopView>()),
      logoImg_(std::make_shared<ui::ImageView>()),
      tipSuccess_(std::make_shared<ui::Label>()),
      tipSuggest_(std::make_shared<ui::Label>()) {
    setBackgroundColor(ui::Color::rgb255(236, 236, 236, 1));
    topView_->setLabelName("注册新账户");

    tipSuccess_->setBackgroundColor(ui::Color::clear());
    tipSuccess_->setTextColor(textColor());
    tipSuccess_->setText("注册已成功!");
    tipSuggest_->setBackgroundColor(ui::Color::clear());
    tipSuggest_->setTextColor(textColor());
    tipSuggest_->setNumberOfLines(2);
    tipSuggest_->setTextAlignment(ui::TextAlignment::Left);
    tipSuggest_->setText("您的账号安全级别较低,是否立即绑定手机号用户找回账号密码.");

    binDingBtn_ = makeButton("立即绑定", kBindPicture);
    loginBtn_ = makeButton("下次再说", kLoginPicture);

    logoImg_->setImage(columnPicture(looks_, kSuccessPicture));
    tipSuccess_->setFont(columnFont(looks_, kSuccessFont));
    tipSuggest_->setFont(columnFont(looks_, kSuggestionFont));

    addSubview(topView_);
    addSubview(logoImg_);
    addSubview(tipSuccess_);
    addSubview(tipSuggest_);
    addSubview(binDingBtn_);
    addSubview(loginBtn_);
}

std::shared_ptr<ui::Button> SuggestView::makeButton(const char* title,
                                                    const FourColumns<const char*>& picture) {
    auto button = std::make_shared<ui::Button>();
    button->setTitleColor(ui::Color::white(1), ui::ControlState::Normal);
    button->setTitle(title, ui::ControlState::Normal);
    button->setBackgroundImage(columnPicture(looks_, picture), ui::ControlState::Normal);
    button->titleLabel()->setFont(columnFont(looks_, kButtonFont));
    return button;
}

void SuggestView::layoutSubviews() {
    // The size is cut to whole points first, and every centred offset uses that truncated width: a
    // width of 375.6 becomes 375, and a 255-wide button then starts at 60.
    const ui::Size size = ui::truncated(frame().size);
    // The row follows the current size, but the device class stays the one of creation, so
    // rotation can change only the orientation column.
    const auto& geometry = kGeometry[screenColumnForSize(deviceClassOf(looks_), size)];
    const auto centredX = [&size](double width) { return (size.width - width) * 0.5; };

    const ui::Rect bar(0, 0, size.width, geometry.barHeight);
    topView_->setFrame(bar);
    const ui::Rect picture(
        centredX(geometry.pictureSide),
        bar.y() + geometry.pictureTopBarScale * bar.height() + geometry.pictureTopGap,
        geometry.pictureSide, geometry.pictureSide);
    logoImg_->setFrame(picture);

    // sizeToFit runs on every pass, so the label's width follows its text and font. Its fitted
    // height is then replaced by successHeight.
    tipSuccess_->sizeToFit();
    const double fittedWidth = ui::truncated(tipSuccess_->frame().width());
    const ui::Rect success(centredX(fittedWidth), picture.maxY() + geometry.successOffset,
                           fittedWidth, geometry.successHeight);
    tipSuccess_->setFrame(success);
    // The suggestion is centred as if it were suggestionCentredWidth wide, but it is given
    // suggestionWidth. On phone landscape, 299 against 399 puts its left edge at (W − 299)/2 and
    // lets it extend 100 points further right.
    const ui::Rect suggestion(centredX(geometry.suggestionCentredWidth),
                              success.maxY() + geometry.suggestionGap, geometry.suggestionWidth,
                              geometry.suggestionHeight);
    tipSuggest_->setFrame(suggestion);

    double bindY = suggestion.maxY() + geometry.bindGapBelowSuggestion;
    // A rise measures the bind button's position up from the view's bottom instead. On a 480-tall
    // main screen, rows lacking bindRiseOn480Screen fall back to bindRise.
    if (geometry.bindRise) {
        const double rise = isOn480Screen()
                                ? geometry.bindRiseOn480Screen.value_or(*geometry.bindRise)
                                : *geometry.bindRise;
        bindY = size.height - rise;
    }
    const ui::Rect bind(centredX(geometry.bind.width), bindY, geometry.bind.width,
                        geometry.bind.height);
    binDingBtn_->setFrame(bind);
    // The login button starts loginOverlap points above the bind button's bottom edge (7 on phone
    // portrait), so the two overlap by that amount.
    loginBtn_->setFrame(ui::Rect(centredX(geometry.login.width),
                                 bind.maxY() - geometry.loginOverlap, geometry.login.width,
                                 geometry.login.height));
}
