/*
 * Builds the registration view's widgets once, with pictures and fonts taken from the screen
 * column fixed at creation, and sets their frames again on every layout pass from a per-column
 * geometry table. The constructor makes the bar, the three fields, the button and the tip, with
 * `makeField` giving the fields their shared setup. `layoutSubviews` picks the geometry from the
 * device class and the view's current size, so frames can follow a rotation while the pictures and
 * fonts stay as chosen at creation. The back button reaches `clickBack`, whose target the
 * destructor removes.
 */
#include "libs/ZEuser/screens/ZEuser_RegisterView.h"

#include <optional>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"

namespace {

// One picture name per column, in the same column order that `kGeometry` names below.
const FourColumns<const char*> kFieldBackground{"inputBg.png", "8.png", "6.png", "ipadwinput.png"};
const FourColumns<const char*> kButtonBackground{"registerBtn2.png", "5.png", "5.png",
                                                 "ipadwred.png"};
const FourColumns<double> kFieldFont{13, 13, 24, 24};
const FourColumns<double> kButtonFont{18, 18, 28, 28};

// Frames per column; W and H are the view's size cut to whole points. The fields are centred
// one under the other below the bar; the button hangs from the bottom, at the fields' x.
struct RegisterGeometry {
    double barHeight;
    double nameGapBelowBar;
    ui::Size field;
    double fieldGap;
    ui::Size button;
    double buttonRise;                            // from the view's bottom to the button's top
    std::optional<double> buttonRiseOn480Screen;  // on a main screen exactly 480 points tall
};

// Only the phone portrait column has a separate button rise for a 480-point screen; on the other
// columns `value_or` in `layoutSubviews` falls back to `buttonRise`.
const FourColumns<RegisterGeometry> kGeometry{
    .phonePortrait = {62, 37, {255, 50}, 16, {255, 50}, 110, 90},
    .phoneLandscape = {50, 25, {349, 43}, 10, {349.5, 37}, 52.5, std::nullopt},
    .tabletPortrait = {100, 52, {591.5, 79.5}, 20, {590, 80}, 230, std::nullopt},
    .tabletLandscape = {100, 37, {784, 80}, 16, {784, 80}, 163, std::nullopt},
};

// Tests the main screen's bounds rather than this view's frame, and only an exact height of 480
// counts.
bool isOn480Screen() {
    return ui::Screen::main().bounds().height() == 480;
}

}  // namespace

// `looks_` comes first among the members, so it is already set when the body calls `makeField`.
ZEuser_RegisterView::ZEuser_RegisterView()
    : looks_(screenColumnAtCreation()),
      topView_(std::make_shared<CustomTopView>()),
      registerActionBtn_(std::make_shared<ui::Button>()),
      tip_(std::make_shared<CustomTipView>()) {
    setBackgroundColor(ui::Color::rgb255(236, 236, 236, 1));

    topView_->setLabelName("注册新账户");
    topView_->backBtn()->setHidden(false);
    // The target is registered with `this` as its owner, so the destructor can remove it by the
    // same key.
    topView_->backBtn()->addTarget(
        this, [this](ui::Control&) { clickBack(); }, ui::ControlEvent::TouchUpInside);

    registerActionBtn_->setTitleColor(ui::Color::white(1), ui::ControlState::Normal);
    registerActionBtn_->setTitle("注 册", ui::ControlState::Normal);
    registerActionBtn_->setBackgroundImage(columnPicture(looks_, kButtonBackground),
                                           ui::ControlState::Normal);
    registerActionBtn_->titleLabel()->setFont(columnFont(looks_, kButtonFont));

    userNameField_ =
        makeField("fieldName.png", "fieldName_iPad.png", "用户名:5-20位(字母/数字/下划线)");
    passwordField_ =
        makeField("fieldPwd.png", "fieldPwd_iPad.png", "输入密码:5-20位(字母/数字/字符)");
    passwordAgainField_ =
        makeField("fieldPwd.png", "fieldPwd_iPad.png", "确认密码:5-20位(字母/数字/字符)");
    // Only the two password fields hide their text; the name field stays readable.
    passwordField_->textField()->setSecureTextEntry(true);
    passwordAgainField_->textField()->setSecureTextEntry(true);

    addSubview(topView_);
    addSubview(userNameField_);
    addSubview(passwordField_);
    addSubview(passwordAgainField_);
    addSubview(registerActionBtn_);
    // The tip is added last so it draws above the fields and the button.
    addSubview(tip_);
}

ZEuser_RegisterView::~ZEuser_RegisterView() {
    topView_->backBtn()->removeTarget(this, ui::ControlEvent::TouchUpInside);
}

std::shared_ptr<CustomField> ZEuser_RegisterView::makeField(const char* phoneIcon,
                                                            const char* tabletIcon,
                                                            const char* placeholder) {
    const auto device = deviceClassOf(looks_);
    // The icon name is picked by the device class, from either the phone name or the tablet name.
    auto field = std::make_shared<CustomField>(AccountLook::picture(device, phoneIcon, tabletIcon));
    field->bgimage()->setImage(columnPicture(looks_, kFieldBackground));
    field->textField()->setFont(columnFont(looks_, kFieldFont));
    field->setPlaceholder(placeholder);
    return field;
}

void ZEuser_RegisterView::clickBack() {
    ns::NotificationCenter::defaultCenter().post(kGoBackNotification);
}

void ZEuser_RegisterView::resignFields() {
    for (const auto& field : {userNameField_, passwordField_, passwordAgainField_}) {
        field->textField()->resignFirstResponder();
    }
}

void ZEuser_RegisterView::touchesBegan(const ui::Touch&) {
    resignFields();
}

void ZEuser_RegisterView::layoutSubviews() {
    // Sizes are truncated to whole points before the column is chosen. For example, a phone
    // portrait view 320 wide puts the name field at x (320 − 255) × 0.5 = 32.5 and y 62 + 37 = 99,
    // the password at 99 + 50 + 16 = 165 and the repeat at 231.
    const ui::Size size = ui::truncated(frame().size);
    const auto& geometry = kGeometry[screenColumnForSize(deviceClassOf(looks_), size)];

    const ui::Rect bar(0, 0, size.width, geometry.barHeight);
    topView_->setFrame(bar);
    const ui::Rect name((size.width - geometry.field.width) * 0.5,
                        bar.maxY() + geometry.nameGapBelowBar, geometry.field.width,
                        geometry.field.height);
    userNameField_->setFrame(name);
    const ui::Rect password(name.x(), name.maxY() + geometry.fieldGap, geometry.field.width,
                            geometry.field.height);
    passwordField_->setFrame(password);
    const ui::Rect again(password.x(), password.maxY() + geometry.fieldGap, geometry.field.width,
                         geometry.field.height);
    passwordAgainField_->setFrame(again);

    // The button's top sits `rise` above the bottom; in phone portrait on a 480-point screen that
    // is 480 − 90 = 390, and otherwise the height less 110.
    const double rise = isOn480Screen()
                            ? geometry.buttonRiseOn480Screen.value_or(geometry.buttonRise)
                            : geometry.buttonRise;
    registerActionBtn_->setFrame(
        ui::Rect(again.x(), size.height - rise, geometry.button.width, geometry.button.height));
}
