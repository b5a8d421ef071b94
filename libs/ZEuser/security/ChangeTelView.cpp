/*
 * Builds the confirm-password form, made of a masked password field, two black labels and a "下一步"
 * button, and lays it out as one centred column. layoutForm stacks the title, the name line and
 * the password field downward from the top view, each below the previous one with the column's
 * gap. It then pins the button a fixed rise above the pass's height. The geometry is chosen by the
 * pass's column, and both tablet columns share kTablet.
 */
#include "libs/ZEuser/security/ChangeTelView.h"

namespace {

// Each element centred, a gap under the one above; the button stands `buttonRise` above the
// foot. A tablet has one column.
struct ChangeTelGeometry {
    double titleGap;
    ui::Size title;
    double nameGap;
    ui::Size name;
    double fieldGap;
    ui::Size field;
    double buttonRise;
};

// For the tablet, the title is 32.5 under the bar and 590 by 25. The name is 25 lower and 30 tall,
// and the field is another 25 down at 590 by 80. The button is 215 above the foot.
constexpr ChangeTelGeometry kTablet{32.5, {590, 25}, 25, {590, 30}, 25, {590, 80}, 215};
// Column 0 works out like this: the title is 25 under the bar at 255 by 15, the name is 17 under
// the title at 255 by 25, and the field is 20 under the name at 255 by 50. The button is 100 above
// the foot.
constexpr FourColumns<ChangeTelGeometry> kGeometry{
    {25, {255, 15}, 17, {255, 25}, 20, {255, 50}, 100},
    {25, {349, 15}, 20, {349, 15}, 17, {349, 37}, 87},
    kTablet,
    kTablet,
};

constexpr std::pair<const char*, const char*> kPasswordIcon{"fieldPwd.png", "fieldPwd_iPad.png"};
// Whatever the orientation.
constexpr FourColumns<const char*> kFieldBackground{"inputBg.png", "inputBg.png", "6.png", "6.png"};
constexpr FourColumns<const char*> kButtonBackground{
    "confirmBtn2.png", "confirmBtn2.png", "confirmBtn_iPad2.png", "confirmBtn_iPad2.png"};

}  // namespace

ChangeTelView::ChangeTelView()
    : SecurityView("修改绑定手机号", BackButton::Shown, SecurityLook::LayoutRule::PhoneProportions),
      pwdField_(makeField(kPasswordIcon, "请输入密码")),
      labelTitle_(
          makeLabel("绑定手机号码, 保证账户安全", SecurityLook::kFieldFont, ui::Color::black())),
      labelName_(makeLabel("", SecurityLook::kFieldFont, ui::Color::black())),
      nextAction_(makeButton("下一步", ui::Color::white(1), kButtonBackground)) {
    // The field's background is picked once, here, from the picture column fixed at creation.
    pwdField_->bgimage()->setImage(columnPicture(pictureColumn(), kFieldBackground));
    pwdField_->textField()->setSecureTextEntry(true);
    // This title keeps the button's own colour.
    nextAction_->setTitleColor(std::nullopt, ui::ControlState::Normal);
    addSubview(pwdField_);
    addSubview(labelTitle_);
    addSubview(labelName_);
    addSubview(nextAction_);
    // finishForm runs after all four subviews are added. Without a prompt, the form adds no prompt
    // line.
    finishForm(Prompt::Without);
}

void ChangeTelView::clearData() {
    // The labels keep their text; the account menu rewrites the name line itself.
    pwdField_->setStr("");
}

void ChangeTelView::layoutForm(const Pass& pass) {
    const auto& geometry = kGeometry[pass.column];
    // Only x is centred; each caller supplies y.
    const auto centredRect = [&pass](double y, ui::Size size) {
        return ui::Rect({centred(pass, size.width), y}, size);
    };
    labelTitle_->setFrame(
        centredRect(SecurityLook::below(*topView(), geometry.titleGap), geometry.title));
    labelName_->setFrame(
        centredRect(SecurityLook::below(*labelTitle_, geometry.nameGap), geometry.name));
    pwdField_->setFrame(
        centredRect(SecurityLook::below(*labelName_, geometry.fieldGap), geometry.field));
    // The button takes the field's size, not a size of its own. For column 0 that gives y = height
    // − 100 and a 255 by 50 frame.
    nextAction_->setFrame(centredRect(pass.height - geometry.buttonRise, geometry.field));
}
