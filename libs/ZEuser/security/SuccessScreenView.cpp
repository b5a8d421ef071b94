/*
 * Builds one success screen from its configuration and lays it out once per column pass. The
 * constructor picks the column's pictures at creation, makes the labels and the button, and adds
 * them in stacking order. layoutForm then places the logo, the first line, the optional second
 * line and the button in that order. Each goes through place, which returns the element so that
 * the next one can sit under it. Where a column sets a label font, it replaces the device font
 * chosen at creation and stays in force afterwards.
 */
#include "libs/ZEuser/security/SuccessScreenView.h"

#include <cmath>

#include "platform/ui/Screen.h"

SuccessScreenView::SuccessScreenView(const SuccessScreenConfig& config)
    : SecurityView(config.title, BackButton::Hidden, config.layoutRule),
      config_(config),
      logoImg_(std::make_shared<ui::ImageView>(columnPicture(pictureColumn(), config.logo))),
      tipSuccess_(makeSuccessLabel(config.tipSuccess)),
      tipSuggest_(config.tipSuggest ? makeSuccessLabel(*config.tipSuggest) : nullptr),
      actionBtn_(std::make_shared<ui::Button>()) {
    actionBtn_->setTitle("确 定", ui::ControlState::Normal);
    actionBtn_->setTitleColor(ui::Color::white(1), ui::ControlState::Normal);
    actionBtn_->setBackgroundImage(columnPicture(pictureColumn(), config.buttonBackground),
                                   ui::ControlState::Normal);
    // byDeviceClass picks the phone or tablet size. When it gives nothing, the title keeps the
    // platform's default font.
    const auto buttonFont =
        AccountLook::byDeviceClass(device(), config.phoneButtonFont, config.tabletButtonFont);
    if (buttonFont) actionBtn_->titleLabel()->setFont(ui::Font::systemFont(*buttonFont));

    addSubview(logoImg_);
    addSubview(tipSuccess_);
    if (tipSuggest_) addSubview(tipSuggest_);
    addSubview(actionBtn_);
}

std::shared_ptr<ui::Label> SuccessScreenView::makeSuccessLabel(const SuccessLabel& look) const {
    auto label = std::make_shared<ui::Label>();
    label->setText(look.text);
    label->setTextColor(SecurityLook::captionGrey());
    label->setBackgroundColor(ui::Color::clear());
    label->setNumberOfLines(look.lines);
    label->setTextAlignment(look.alignment);
    label->setLineBreakMode(look.lineBreak);
    const auto size = AccountLook::byDeviceClass(device(), look.phoneFont, look.tabletFont);
    if (size) label->setFont(ui::Font::systemFont(*size));
    return label;
}

void SuccessScreenView::layoutForm(const Pass& pass) {
    const SuccessLayout& layout = config_.layouts[pass.column];
    if (layout.labelFont) {
        tipSuccess_->setFont(ui::Font::systemFont(*layout.labelFont));
        if (tipSuggest_) tipSuggest_->setFont(ui::Font::systemFont(*layout.labelFont));
    }
    // The logo is measured from the bar (topView), so a Below placement for the logo is a gap
    // under the bar.
    const ui::View* above = &place(*logoImg_, layout.logo, *topView(), pass);
    // place reads the frame's width when a placement gives no width, so the fitted size must be in
    // the frame before the label is placed.
    tipSuccess_->sizeToFit();
    above = &place(*tipSuccess_, layout.tipSuccess, *above, pass);
    // The second line is placed only when the view has one and the column gives it a placement.
    // Otherwise the button is placed under the first line.
    if (tipSuggest_ && layout.tipSuggest)
        above = &place(*tipSuggest_, *layout.tipSuggest, *above, pass);
    place(*actionBtn_, layout.actionBtn, *above, pass);
}

const ui::View& SuccessScreenView::place(ui::View& element, const SuccessPlacement& placement,
                                         const ui::View& above, const Pass& pass) {
    // With no fixed width, the fitted width is cut to a whole point, e.g. 123.7 becomes 123.
    const double width = placement.width.value_or(std::trunc(element.frame().width()));
    double y = 0;
    switch (placement.top) {
        case SuccessPlacement::Top::Below:
            y = SecurityLook::below(above, placement.value);
            break;
        case SuccessPlacement::Top::BarScaled:
            // Measured from the bar, not from `above`. For example, a bar at y 20 and 44 high with
            // value 1.5 gives y = 20 + 66 = 86.
            y = topView()->frame().y() + placement.value * topView()->frame().height();
            break;
        case SuccessPlacement::Top::FromBottom:
            // For example, a pass height of 480 and value 60 give y = 420.
            y = pass.height - placement.value;
            break;
        case SuccessPlacement::Top::ScreenFraction:
            y = placement.value * ui::Screen::main().bounds().height();
            break;
    }
    // The centring width can differ from the drawn width, so an element can be centred as if it
    // were wider or narrower than it is drawn.
    element.setFrame(ui::Rect(centred(pass, placement.centringWidth.value_or(width)), y, width,
                              placement.height));
    return element;
}
