/*
 * Builds the user-name recovery form (a tip line, a number-pad phone field and a "下一步" button) and
 * frames it per screen column from a four-entry geometry table. The constructor adds the three
 * subviews and then calls finishForm. Each layout pass puts the line under the top view, the field
 * under the line and the button a fixed rise above the bottom.
 */
#include "libs/ZEuser/security/FindUserNameView.h"

namespace {

// The line and the field start at (W - column) / 2, not rounded (on tablets the line is 590
// wide all the same); the button takes the field's x.
struct FindUserNameGeometry {
    ui::Size line;  // 26 under the bar
    double fieldGap;
};

constexpr double kLineGap = 26;
// One entry per column in FourColumns order. The last two are equal, so both tablet columns share
// a 590 by 80 line and a 45-point gap above the field.
constexpr FourColumns<FindUserNameGeometry> kGeometry{
    {{255, 50}, 17},
    {{349, 14}, 30},
    {{590, 80}, 45},
    {{590, 80}, 45},
};

constexpr std::pair<const char*, const char*> kPhoneIcon{"fieldPhone.png", "fieldPhone_iPad.png"};

}  // namespace

FindUserNameView::FindUserNameView()
    : SecurityView("找回账号", BackButton::Shown, SecurityLook::LayoutRule::TabletStatusBar),
      phoneNumberField_(makeField(kPhoneIcon, "请输入手机号码")),
      tipLabel_(makeLabel("请输入绑定手机号", SecurityLook::kFieldFont, ui::Color::black())),
      nextBtn_(makeButton("下一步", ui::Color::white(1), SecurityLook::kConfirmButton)) {
    phoneNumberField_->textField()->setKeyboardType(ui::KeyboardType::NumberPad);
    addSubview(phoneNumberField_);
    addSubview(tipLabel_);
    addSubview(nextBtn_);
    finishForm(Prompt::With);
}

void FindUserNameView::layoutForm(const Pass& pass) {
    const auto& geometry = kGeometry[pass.column];
    const double left = centred(pass, SecurityLook::kColumnWidth[pass.column]);
    tipLabel_->setFrame(ui::Rect({left, SecurityLook::below(*topView(), kLineGap)}, geometry.line));
    phoneNumberField_->setFrame(ui::Rect({left, SecurityLook::below(*tipLabel_, geometry.fieldGap)},
                                         SecurityLook::kFieldSize[pass.column]));
    // The button's y counts up from the pass height, so it stays at the foot whatever height the
    // form above takes.
    nextBtn_->setFrame(ui::Rect({left, pass.height - SecurityLook::recoveryButtonRise(pass.column)},
                                SecurityLook::kButtonSize[pass.column]));
}
