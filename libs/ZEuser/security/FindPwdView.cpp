/*
 * Builds the first recovery form: the phone field, the get-code button, the code field and "下一步".
 * The button's picture and title font are chosen once, at creation, from pictureColumn().
 * layoutForm places the phone field first, then the get-code button from the phone field's frame,
 * then the code field under the phone field, and finally the confirm button at the foot. Each step
 * reads frames set by the step before it, so the order matters. Field sizes and the column's width
 * come from SecurityLook's tables.
 */
#include "libs/ZEuser/security/FindPwdView.h"

#include "libs/ZEuser/security/CodeButtonLook.h"
#include "libs/ZEuser/security/CodeCountdown.h"

namespace {

using Place = CodeButtonLook::Place;

// The phone field a gap under the bar (a portrait tablet: at a fixed y), the code field a gap
// under it; the column is centred and the fields take the style table's sizes.
struct FindPwdGeometry {
    double phoneGap;
    std::optional<double> phoneY;
    CodeButtonLook::Placement codeButton;
    double codeGap;
};

// Column 0 hangs the button under the field, 4 below its foot and 31 tall, and the code field
// starts 39 below the field. The other columns put the button inside the field's right end, 4
// under its top. Only the portrait tablet column fixes the phone field's y, at 231.5.
constexpr FourColumns<FindPwdGeometry> kGeometry{
    {38, std::nullopt, {Place::UnderField, 138, 4, {138, 31}}, 39},
    {25, std::nullopt, {Place::InsideField, 112.5, 3.5, {109.5, 36}}, 11},
    {0, 231.5, {Place::InsideField, 210.5, 4, {205.5, 72}}, 29},
    {58, std::nullopt, {Place::InsideField, 210.5, 4, {205.5, 72}}, 29},
};

constexpr std::pair<const char*, const char*> kPhoneIcon{"fieldPhone.png", "fieldPhone_iPad.png"};
// The title's size per column; it is applied once, in the constructor.
constexpr FourColumns<double> kCodeButtonFont{13, 12, 23, 23};

}  // namespace

FindPwdView::FindPwdView()
    : SecurityView("找回密码", BackButton::Shown, SecurityLook::LayoutRule::TabletStatusBar),
      phoneNumberField_(makeField(kPhoneIcon, "请输入绑定的手机号")),
      sendVerificationCodeBtn_(
          makeButton(CodeCountdown::kIdleTitle, ui::Color::black(), CodeButtonLook::kBackground)),
      testCodeField_(makeField(std::nullopt, "输入短信验证信息")),
      nextBtn_(makeButton("下一步", ui::Color::white(1), SecurityLook::kConfirmButton)) {
    // A number pad for the phone field only; the code field keeps the default keyboard.
    phoneNumberField_->textField()->setKeyboardType(ui::KeyboardType::NumberPad);
    CodeButtonLook::styleTitle(*sendVerificationCodeBtn_,
                               ui::Font::systemFont(kCodeButtonFont[pictureColumn()]));
    addSubview(phoneNumberField_);
    addSubview(sendVerificationCodeBtn_);
    addSubview(testCodeField_);
    addSubview(nextBtn_);
    finishForm(Prompt::With);
}

void FindPwdView::layoutForm(const Pass& pass) {
    const auto& geometry = kGeometry[pass.column];
    const double left = columnLeft(pass, SecurityLook::kColumnWidth[pass.column]);
    const ui::Size field = SecurityLook::kFieldSize[pass.column];
    // A fixed y wins over the gap under the top view.
    const double phoneY =
        geometry.phoneY.value_or(SecurityLook::below(*topView(), geometry.phoneGap));
    phoneNumberField_->setFrame(ui::Rect({left, phoneY}, field));
    // This reads the phone field's frame, so it must follow the setFrame above.
    sendVerificationCodeBtn_->setFrame(
        CodeButtonLook::frame(geometry.codeButton, phoneNumberField_->frame()));
    // The code field is measured from the phone field, not from the get-code button.
    testCodeField_->setFrame(
        ui::Rect({left, SecurityLook::below(*phoneNumberField_, geometry.codeGap)}, field));
    // The button's x is the column's left edge, and its rise comes from the recovery table for the
    // column.
    nextBtn_->setFrame(ui::Rect({left, pass.height - SecurityLook::recoveryButtonRise(pass.column)},
                                SecurityLook::kButtonSize[pass.column]));
}
