/*
 * Builds the change-password form and places it by column. The name label sits under the bar, and
 * the three secure fields are stacked with gaps from kGeometry. The button is fixed above the
 * view's foot. Field and button sizes come from the SecurityLook tables, not from this file.
 */
#include "libs/ZEuser/security/ZEuser_ChangePasswordView.h"

namespace {

// Below the bar: the name line, then the three fields, each a gap under the one above; the
// button stands on the foot of the view. Field and button sizes are the style table's.
struct ChangePasswordGeometry {
    double labelGap;  // under the bar
    ui::Size label;
    double firstFieldGap;  // under the label
    double fieldGap;       // between fields
};

// Rows are indexed by pass.column. For example, the second row puts the label 18 under the bar,
// the first field 5 under the label, and the other fields 5 apart.
constexpr FourColumns<ChangePasswordGeometry> kGeometry{
    {24, {200, 14}, 17, 16},
    {18, {200, 14}, 5, 5},
    {64, {300, 30}, 17, 29},
    {24, {300, 30}, 17, 16},
};

constexpr std::pair<const char*, const char*> kPasswordIcon{"fieldPwd.png", "fieldPwd_iPad.png"};
constexpr SecurityLook::FontSizes kNameFont{13, 26};

}  // namespace

ZEuser_ChangePasswordView::ZEuser_ChangePasswordView()
    : SecurityView("修改密码", BackButton::Shown, SecurityLook::LayoutRule::Proportions),
      userNameLabel_(makeLabel("", kNameFont, ui::Color::black())),
      oldPassword_(makePasswordField("当前密码")),
      theNewPassword_(makePasswordField("设置密码:5-20位(字母/数字/字符)")),
      theNewAgainPassword_(makePasswordField("确认密码:5-20位(字母/数字/字符)")),
      submitActionBtn_(makeButton("确 定", ui::Color::white(1), SecurityLook::kConfirmButton)) {
    addSubview(userNameLabel_);
    addSubview(oldPassword_);
    addSubview(theNewPassword_);
    addSubview(theNewAgainPassword_);
    addSubview(submitActionBtn_);
    finishForm(Prompt::With);
}

std::shared_ptr<CustomField> ZEuser_ChangePasswordView::makePasswordField(std::string placeholder) {
    auto field = makeField(kPasswordIcon, std::move(placeholder));
    // All three fields, including the current password, hide what is typed.
    field->textField()->setSecureTextEntry(true);
    return field;
}

void ZEuser_ChangePasswordView::layoutForm(const Pass& pass) {
    const auto& geometry = kGeometry[pass.column];
    // Every element shares this left edge, so the form lines up as one column.
    const double left = columnLeft(pass, SecurityLook::kColumnWidth[pass.column]);
    const ui::Size field = SecurityLook::kFieldSize[pass.column];

    userNameLabel_->setFrame(
        ui::Rect({left, SecurityLook::below(*topView(), geometry.labelGap)}, geometry.label));
    oldPassword_->setFrame(
        ui::Rect({left, SecurityLook::below(*userNameLabel_, geometry.firstFieldGap)}, field));
    theNewPassword_->setFrame(
        ui::Rect({left, SecurityLook::below(*oldPassword_, geometry.fieldGap)}, field));
    theNewAgainPassword_->setFrame(
        ui::Rect({left, SecurityLook::below(*theNewPassword_, geometry.fieldGap)}, field));
    // The button's y depends only on the view's height and the rise, not on where the fields end.
    submitActionBtn_->setFrame(
        ui::Rect({left, pass.height - SecurityLook::kButtonRise[pass.column]},
                 SecurityLook::kButtonSize[pass.column]));
}
