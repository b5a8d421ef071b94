/*
 * Builds the new-password form (two lines, two secure password fields and a "确 定" button) and
 * frames it per screen column. Each element is placed a per-column gap under the one above,
 * starting from the top view, so changing one gap shifts everything beneath it. The button follows
 * one of three rules by column. On a landscape phone it is centred on its own width, on a
 * landscape tablet it sits under the confirmation field, and elsewhere it takes a fixed rise above
 * the bottom.
 */
#include "libs/ZEuser/security/ReinstallPwdView.h"

#include <cmath>

namespace {

// Under the bar: the two lines and the two fields, each a gap under the one above. A wide
// phone starts the 255-wide lines at the x of the 349-wide fields, unrounded, and centres its
// 349.5-wide button on its own; a landscape tablet stands the button two field heights under
// the confirmation field's top.
struct ReinstallPwdGeometry {
    double nameGap;
    ui::Size line;
    double tipGap;
    double againGap;  // between the two fields
};

constexpr double kFirstFieldGap = 13;
constexpr FourColumns<ReinstallPwdGeometry> kGeometry{
    {25, {255, 15}, 17, 20},
    {17, {255, 15}, 11, 11},
    {34, {590, 26}, 46, 29},
    {34, {590, 26}, 46, 13},
};

constexpr std::pair<const char*, const char*> kPasswordIcon{"fieldPwd.png", "fieldPwd_iPad.png"};
constexpr SecurityLook::FontSizes kLineFont{13, 26};

// Halves the spare width. The landscape phone keeps the fraction, while the other columns truncate
// it: width 320 with a 255 column gives 32.5, truncated to 32.
double formLeft(const SecurityView::Pass& pass, double columnWidth) {
    const double left = (pass.width - columnWidth) / 2;
    return pass.column == ScreenColumn::PhoneLandscape ? left : std::trunc(left);
}

}  // namespace

ReinstallPwdView::ReinstallPwdView()
    : SecurityView("找回密码", BackButton::Shown, SecurityLook::LayoutRule::StatusBar),
      nameLabel_(makeLabel("手机号码:", kLineFont, ui::Color::black())),
      tipLabel_(makeLabel("重置密码", kLineFont, ui::Color::black())),
      passwordField_(makePasswordField("请输入新密码")),
      passwordAgainField_(makePasswordField("请确认密码")),
      submitActionBtn_(makeButton("确 定", ui::Color::white(1), SecurityLook::kConfirmButton)) {
    addSubview(nameLabel_);
    addSubview(tipLabel_);
    addSubview(passwordField_);
    addSubview(passwordAgainField_);
    addSubview(submitActionBtn_);
    finishForm(Prompt::With);
}

// Both password fields come from here, so they share the icon and secure entry that hides the
// typed characters.
std::shared_ptr<CustomField> ReinstallPwdView::makePasswordField(std::string placeholder) {
    auto field = makeField(kPasswordIcon, std::move(placeholder));
    field->textField()->setSecureTextEntry(true);
    return field;
}

void ReinstallPwdView::layoutForm(const Pass& pass) {
    const auto& geometry = kGeometry[pass.column];
    const double left = formLeft(pass, SecurityLook::kColumnWidth[pass.column]);
    const ui::Size field = SecurityLook::kFieldSize[pass.column];
    nameLabel_->setFrame(
        ui::Rect({left, SecurityLook::below(*topView(), geometry.nameGap)}, geometry.line));
    tipLabel_->setFrame(
        ui::Rect({left, SecurityLook::below(*nameLabel_, geometry.tipGap)}, geometry.line));
    passwordField_->setFrame(
        ui::Rect({left, SecurityLook::below(*tipLabel_, kFirstFieldGap)}, field));
    passwordAgainField_->setFrame(
        ui::Rect({left, SecurityLook::below(*passwordField_, geometry.againGap)}, field));

    const ui::Size button = SecurityLook::kButtonSize[pass.column];
    // Read after passwordAgainField_'s frame is set above, so the landscape tablet button follows
    // this pass's position. A field at y 300 and 80 high puts the button at y 460.
    const ui::Rect& again = passwordAgainField_->frame();
    switch (pass.column) {
        case ScreenColumn::PhoneLandscape:
            submitActionBtn_->setFrame(
                ui::Rect({centred(pass, button.width),
                          pass.height - SecurityLook::recoveryButtonRise(pass.column)},
                         button));
            return;
        case ScreenColumn::TabletLandscape:
            submitActionBtn_->setFrame(ui::Rect({left, again.minY() + 2 * again.height()}, button));
            return;
        default:
            submitActionBtn_->setFrame(ui::Rect(
                {left, pass.height - SecurityLook::recoveryButtonRise(pass.column)}, button));
    }
}
