/*
 * Builds the bind-phone form and places it by column: two lines, a phone field with a number pad,
 * the code button, the code field and the bind button. Each element is a gap under the one above,
 * except the bind button, which is set `bindRise` above the view's foot. CodeButtonLook places the
 * code button from the phone field's frame: under the field in the first column and inside it in
 * the others. The phone field must therefore be laid out before the code button.
 */
#include "libs/ZEuser/security/ZEuser_bandingPhoneView.h"

#include "libs/ZEuser/security/CodeButtonLook.h"
#include "libs/ZEuser/security/CodeCountdown.h"

namespace {

using Place = CodeButtonLook::Place;

// Under the bar: the two lines, the phone field, the code field, each a gap under the one
// above; the bind button stands `bindRise` above the foot. The column is centred.
struct BindPhoneGeometry {
    double titleGap;
    ui::Size title;
    double nameGap;
    ui::Size name;
    double phoneGap;
    ui::Size field;
    CodeButtonLook::Placement codeButton;
    double codeGap;  // under the phone field
    ui::Size codeField;
    double bindRise;
    ui::Size bind;
};

// For example, the first column puts the title 25 under the bar, the name 17 under the title and
// the phone field 13 under the name. The code field goes 39 under the phone field, and the bind
// button 100.5 above the foot.
constexpr FourColumns<BindPhoneGeometry> kGeometry{
    {25,
     {255, 15},
     17,
     {255, 15},
     13,
     {255, 50},
     {Place::UnderField, 138, 4, {138, 31}},
     39,
     {255, 50},
     100.5,
     {255, 50}},
    {19,
     {349, 15},
     10,
     {349, 17},
     7,
     {349, 43},
     {Place::InsideField, 112.5, 3.5, {107.5, 36}},
     11,
     {349, 37},
     52.5,
     {349.5, 37}},
    {32,
     {590, 30},
     41,
     {590, 30},
     13,
     {591.5, 79.5},
     {Place::InsideField, 210.5, 4, {205.5, 72}},
     29,
     {591.5, 79.5},
     229.5,
     {591.5, 79.5}},
    {32,
     {590, 30},
     20,
     {590, 30},
     13,
     {784, 80},
     {Place::InsideField, 205.5, 4, {205.5, 72}},
     14,
     {784, 80},
     163,
     {784, 80}},
};

constexpr std::pair<const char*, const char*> kPhoneIcon{"fieldPhone.png", "fieldPhone_iPad.png"};
constexpr SecurityLook::FontSizes kLineFont{13, 27};
constexpr SecurityLook::FontSizes kCodeButtonFont{12, 23};
constexpr SecurityLook::FontSizes kBindFont{18, 26};

}  // namespace

ZEuser_bandingPhoneView::ZEuser_bandingPhoneView()
    : SecurityView("绑定手机", BackButton::Shown, SecurityLook::LayoutRule::TabletStatusBar),
      titleLabel_(makeLabel("绑定手机号码, 保证账号安全", kLineFont, ui::Color::black())),
      nameLabel_(makeLabel("", kLineFont, ui::Color::black())),
      phoneNumberField_(makeField(kPhoneIcon, "请输入绑定的手机号")),
      sendVerificationCodeBtn_(
          makeButton(CodeCountdown::kIdleTitle, ui::Color::black(), CodeButtonLook::kBackground)),
      testCodeField_(makeField(std::nullopt, "输入短信验证信息")),
      affirmBtn_(makeButton("立即绑定", ui::Color::white(1), SecurityLook::kBindButton)) {
    // Only the phone field gets the number pad. The code field keeps the default keyboard.
    phoneNumberField_->textField()->setKeyboardType(ui::KeyboardType::NumberPad);
    // The code button starts with the countdown's idle title, and its title font is chosen by
    // device class.
    CodeButtonLook::styleTitle(*sendVerificationCodeBtn_,
                               SecurityLook::font(device(), kCodeButtonFont));
    affirmBtn_->titleLabel()->setFont(SecurityLook::font(device(), kBindFont));
    addSubview(titleLabel_);
    addSubview(nameLabel_);
    addSubview(phoneNumberField_);
    addSubview(sendVerificationCodeBtn_);
    addSubview(testCodeField_);
    addSubview(affirmBtn_);
    finishForm(Prompt::With);
}

void ZEuser_bandingPhoneView::layoutForm(const Pass& pass) {
    const auto& geometry = kGeometry[pass.column];
    // The column width sets only the shared left edge. Elements keep their own widths from the
    // row, e.g. 784 for the fourth column's fields.
    const double left = columnLeft(pass, SecurityLook::kColumnWidth[pass.column]);
    titleLabel_->setFrame(
        ui::Rect({left, SecurityLook::below(*topView(), geometry.titleGap)}, geometry.title));
    nameLabel_->setFrame(
        ui::Rect({left, SecurityLook::below(*titleLabel_, geometry.nameGap)}, geometry.name));
    phoneNumberField_->setFrame(
        ui::Rect({left, SecurityLook::below(*nameLabel_, geometry.phoneGap)}, geometry.field));
    // This reads the phone field's frame set just above in this same pass, so the order of these
    // two steps matters.
    sendVerificationCodeBtn_->setFrame(
        CodeButtonLook::frame(geometry.codeButton, phoneNumberField_->frame()));
    testCodeField_->setFrame(ui::Rect(
        {left, SecurityLook::below(*phoneNumberField_, geometry.codeGap)}, geometry.codeField));
    // For example, a pass height of 480 in the first column gives y = 480 − 100.5 = 379.5.
    affirmBtn_->setFrame(ui::Rect({left, pass.height - geometry.bindRise}, geometry.bind));
}
