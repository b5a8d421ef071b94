/*
 * Implements the base view of the security screens. The constructor fixes the device class and the
 * picture column once, then adds the top bar, wiring its back button only when it is shown. Each
 * layoutSubviews builds a Pass from the truncated size and the layout rule, places the bar and the
 * prompt, then hands the rest of the form to the subclass through layoutForm. The make helpers
 * style new controls from the fixed device class and picture column, and makeField also records
 * each field so that editing can be ended for all of them at once.
 */
#include "libs/ZEuser/security/SecurityView.h"

#include <cmath>

#include "libs/ZEuser/security/SecurityNotifications.h"
#include "platform/foundation/NotificationCenter.h"

SecurityView::SecurityView(const std::string& title, BackButton backButton,
                           SecurityLook::LayoutRule rule)
    : device_(AccountLook::deviceClass()),
      pictureColumn_(SecurityLook::pictureColumn(device_)),
      layoutRule_(rule),
      topView_(std::make_shared<CustomTopView>()) {
    setBackgroundColor(SecurityLook::background());
    topView_->setLabelName(title);
    // With a hidden back button no target is added, and the bar's own hidden state is left as the
    // bar sets it.
    if (backButton == BackButton::Shown) {
        topView_->backBtn()->addTarget(
            this, [this](ui::Control&) { clickBack(); }, ui::ControlEvent::TouchUpInside);
        topView_->backBtn()->setHidden(false);
    }
    // The bar is added first, so the form, the tip and the prompt that are added later draw above
    // it.
    addSubview(topView_);
}

SecurityView::~SecurityView() {
    topView_->backBtn()->removeTarget(this, ui::ControlEvent::TouchUpInside);
}

void SecurityView::clickBack() {
    // The facade may pop this screen's controller; the view outlives the call.
    auto keep = shared_from_this();
    ns::NotificationCenter::defaultCenter().post(security_notifications::kGoBack);
}

void SecurityView::removeTextFieldResponder() {
    for (const auto& field : fields_) field->textField()->resignFirstResponder();
}

void SecurityView::touchesBegan(const ui::Touch&) {
    removeTextFieldResponder();
}

void SecurityView::layoutSubviews() {
    // Width, height and the size given to the rule are all truncated, so a 320.6 by 568.9 view
    // lays out as 320 by 568.
    const Pass pass{ui::truncated(frame().width()), ui::truncated(frame().height()),
                    SecurityLook::layoutColumn(layoutRule_, device_, ui::truncated(frame().size))};
    // The bar always spans the full width; only its height follows the column, read from
    // kBarHeight.
    topView_->setFrame(ui::Rect(0, 0, pass.width, SecurityLook::kBarHeight[pass.column]));
    // When a prompt exists, it is resized to cover the whole view on each pass, before the form is
    // placed.
    if (mandatoryTip_) mandatoryTip_->setFrame(bounds());
    layoutForm(pass);
}

std::shared_ptr<CustomField> SecurityView::makeField(
    std::optional<std::pair<const char*, const char*>> icon, std::string placeholder) {
    // With an icon pair, the device class picks the phone or the tablet picture name; without one,
    // the field has no icon.
    auto field = icon ? std::make_shared<CustomField>(
                            AccountLook::picture(device_, icon->first, icon->second))
                      : std::make_shared<CustomField>();
    field->bgimage()->setImage(columnPicture(pictureColumn_, SecurityLook::kFieldBackground));
    field->textField()->setFont(SecurityLook::font(device_, SecurityLook::kFieldFont));
    field->textField()->setBackgroundColor(ui::Color::clear());
    field->setPlaceholder(std::move(placeholder));
    // Registering makes the field one that removeTextFieldResponder resigns and that wire() in the
    // controller delegates.
    registerField(field);
    return field;
}

void SecurityView::registerField(const std::shared_ptr<CustomField>& field) {
    fields_.push_back(field);
}

std::shared_ptr<ui::Button> SecurityView::makeButton(
    const std::string& title, const ui::Color& titleColor,
    const FourColumns<const char*>& background) const {
    auto button = std::make_shared<ui::Button>();
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleColor(titleColor, ui::ControlState::Normal);
    button->setBackgroundImage(columnPicture(pictureColumn_, background), ui::ControlState::Normal);
    button->titleLabel()->setFont(SecurityLook::font(device_, SecurityLook::kButtonFont));
    return button;
}

std::shared_ptr<ui::Label> SecurityView::makeLabel(std::string text, SecurityLook::FontSizes font,
                                                   const ui::Color& color) const {
    auto label = std::make_shared<ui::Label>();
    label->setText(std::move(text));
    label->setFont(SecurityLook::font(device_, font));
    label->setTextColor(color);
    label->setBackgroundColor(ui::Color::clear());
    return label;
}

void SecurityView::finishForm(Prompt prompt) {
    // Each call makes a new tip and adds it last, so finishForm belongs at the end of the
    // constructor, where the tip lands above the whole form.
    tip_ = std::make_shared<CustomTipView>();
    addSubview(tip_);
    if (prompt == Prompt::With) {
        mandatoryTip_ = std::make_shared<CustomRegisterAlertView>();
        addSubview(mandatoryTip_);
    }
}

double SecurityView::columnLeft(const Pass& pass, double columnWidth) {
    // For a 320-point pass and a 255-point column, the left edge is trunc(32.5) = 32.
    return std::trunc((pass.width - columnWidth) / 2);
}
