/*
 * Builds the sign-in view's widgets and places them from four size tables, one for each device
 * class and shape. The constructor chooses pictures and fonts once, by device class and by the
 * status-bar orientation at that moment, and then adds every widget as a subview. Each layout pass
 * picks a table by comparing the view's own width and height. It then stacks widgets down from the
 * top bar: the name field, the drop-down and its shadow under it, the password field and the two
 * links. The login and quick-play buttons are measured up from the bottom. The controller calls
 * listRowHeight and loneLoginButtonPicture to resize the drop-down and restyle the login button
 * outside a layout pass.
 */
#include "libs/ZEuser/screens/ZEuser_LoadingView.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

namespace {

// Where the login button's top edge goes: this far above the bottom, by whether quick play
// still shows under it; on phones whose screen is not 480 points high it rises by
// `tallScreenRise` more. Tablets in landscape put it a number of password-field heights below
// the password field's top while quick play shows.
struct LoginButtonPlace {
    // Used while the quick-play button is visible.
    double fromBottomWithQuickPlay = 0;
    // Used once the quick-play button is hidden.
    double fromBottomAlone = 0;
    // Zero in every table except phone portrait, so the screen-height check changes the result
    // only there.
    double tallScreenRise = 0;
    // Set only in tablet landscape. When it is present and quick play shows, it replaces the
    // from-bottom distances entirely.
    std::optional<double> passwordHeightsBelowWithQuickPlay{};
};

// Frames of one device class and shape. Fields, drop-down and buttons are centred across the
// width; every other position hangs off the widget placed before it.
struct SignInGeometry {
    // The top bar spans the full width from y 0.
    double topBarHeight;
    double fieldGapBelowTopBar;
    // Shared by both fields, so the password field sits exactly under the name field with the same
    // size.
    ui::Size field;
    // Can differ from the field width (259 against 255 on phone portrait), so the drop-down is
    // centred on its own width.
    double listWidth;
    double listRowHeight;
    // The shadow is laid directly under the drop-down in each layout pass.
    double shadowHeight;
    double passwordGap;  // from the user-name field's bottom
    double linkGap;      // from the password field's bottom to the two link buttons
    // Size of both link buttons. The forget button sits at the name field's left edge, the
    // register button flush with its right edge.
    ui::Size link;
    ui::Rect forgetLabel;  // inside its button
    // Frame in the register button's own coordinates, like the forget label's.
    ui::Rect registerLabel;
    // Width of both the login and the quick-play buttons, centred across the view.
    double buttonWidth;
    double loginHeight;
    double quickPlayHeight;
    double quickPlayOverlap;  // the quick-play button starts this far above the login's bottom
    LoginButtonPlace login;
};

// In phone portrait the name field's top is 62 + 38 = 100, the password field's top is 150 + 16 =
// 166, and the links' top is 216 + 14.5 = 230.5.
const SignInGeometry kPhonePortrait{
    .topBarHeight = 62,
    .fieldGapBelowTopBar = 38,
    .field = {255, 50},
    .listWidth = 259,
    .listRowHeight = 45,
    .shadowHeight = 5,
    .passwordGap = 16,
    .linkGap = 14.5,
    .link = {76.5, 33},
    .forgetLabel = {0, 0, 127.5, 14},
    .registerLabel = {0, 0, 76.5, 14},
    .buttonWidth = 255,
    .loginHeight = 50,
    .quickPlayHeight = 50,
    .quickPlayOverlap = 8,
    .login = {.fromBottomWithQuickPlay = 132, .fromBottomAlone = 90, .tallScreenRise = 20}};
// No tallScreenRise here, so a landscape phone ignores the screen height. The name field's top is
// 50 + 25 = 75.
const SignInGeometry kPhoneLandscape{
    .topBarHeight = 50,
    .fieldGapBelowTopBar = 25,
    .field = {349, 43},
    .listWidth = 349,
    .listRowHeight = 45,
    .shadowHeight = 5,
    .passwordGap = 11,
    .linkGap = 10,
    .link = {104.7, 33},
    .forgetLabel = {0, 0, 104.7, 14},
    .registerLabel = {0, 0, 104.7, 14},
    .buttonWidth = 349.5,
    .loginHeight = 42,
    .quickPlayHeight = 37,
    .quickPlayOverlap = 6,
    .login = {.fromBottomWithQuickPlay = 88.5, .fromBottomAlone = 52.5}};
// The user-name field's top lands at 231.5.
const SignInGeometry kTabletPortrait{
    .topBarHeight = 100,
    .fieldGapBelowTopBar = 131.5,
    .field = {591.5, 79.5},
    .listWidth = 591.5,
    .listRowHeight = 75,
    .shadowHeight = 8,
    .passwordGap = 29,
    .linkGap = 24.5,
    .link = {177, 33},
    .forgetLabel = {8, 0, 177, 25},
    .registerLabel = {0, 0, 169, 25},
    .buttonWidth = 590,
    .loginHeight = 80,
    .quickPlayHeight = 80,
    .quickPlayOverlap = 10,
    .login = {.fromBottomWithQuickPlay = 300, .fromBottomAlone = 230}};
// The only table with passwordHeightsBelowWithQuickPlay. The name field's top is 158, the password
// field's top 238 + 29 = 267, and with quick play showing the login top is 267 + 2.5 × 80 = 467.
const SignInGeometry kTabletLandscape{
    .topBarHeight = 100,
    .fieldGapBelowTopBar = 58,
    .field = {784, 80},
    .listWidth = 784,
    .listRowHeight = 75,
    .shadowHeight = 8,
    .passwordGap = 29,
    .linkGap = 24.5,
    .link = {177, 33},
    .forgetLabel = {8, 0, 177, 25},
    .registerLabel = {0, 0, 169, 25},
    .buttonWidth = 784,
    .loginHeight = 80,
    .quickPlayHeight = 80,
    .quickPlayOverlap = 16,
    .login = {.fromBottomAlone = 163, .passwordHeightsBelowWithQuickPlay = 2.5}};

// Any device class other than Phone gets the tablet tables.
const SignInGeometry& geometryFor(AccountLook::DeviceClass device, bool portrait) {
    if (device == AccountLook::DeviceClass::Phone)
        return portrait ? kPhonePortrait : kPhoneLandscape;
    return portrait ? kTabletPortrait : kTabletLandscape;
}

// Compared for exact equality with the main screen's bounds height. Any other height counts as
// tall.
constexpr double kSmallPhoneScreenHeight = 480;
// Caps the drop-down's laid-out height at three rows however many names there are. The controller
// keeps its own copy of this cap for the same purpose.
constexpr std::size_t kMostListRows = 3;

// Worked example for phone portrait with a 568-high view on a 568-high screen: with quick play
// showing, 568 − 132 − 20 = 416; alone, 568 − 90 − 20 = 458. On a 480-high screen the rise drops
// out, giving 480 − 132 = 348.
double loginButtonY(const SignInGeometry& geometry, double height, bool quickPlayShows,
                    const ui::Rect& password) {
    const auto& place = geometry.login;
    // Only tablet landscape takes this branch, and only while quick play is visible.
    if (quickPlayShows && place.passwordHeightsBelowWithQuickPlay)
        return password.y() + *place.passwordHeightsBelowWithQuickPlay * password.height();
    // The main screen's height decides, not this view's. Outside phone portrait the rise is zero
    // whatever the height is.
    const double rise =
        ui::Screen::main().bounds().height() == kSmallPhoneScreenHeight ? 0 : place.tallScreenRise;
    return height - (quickPlayShows ? place.fromBottomWithQuickPlay : place.fromBottomAlone) - rise;
}

// Pictures of one device class and status-bar orientation, in that device class's bundle.
struct SignInPictures {
    const char* fieldBackground;
    const char* loginButton;
    const char* quickPlayButton;
    // Swapped in by the controller once quick play is hidden; the constructor never uses it.
    const char* loneLoginButton;
};

const SignInPictures kPhonePortraitPictures{"inputBg.png", "confirmBtn.png", "quickBtn.png",
                                            "confirmBtn2.png"};
const SignInPictures kPhoneLandscapePictures{"8.png", "20.png", "21.png", "10.png"};
const SignInPictures kTabletPortraitPictures{"6.png", "2.png", "1.png", "4.png"};
const SignInPictures kTabletLandscapePictures{"ipadwinput.png", "ipadwblue2.png", "ipadwgreen.png",
                                              "ipadwblue.png"};

// Same fallback as geometryFor: every non-phone class gets the tablet pictures.
const SignInPictures& picturesFor(AccountLook::DeviceClass device, bool portrait) {
    if (device == AccountLook::DeviceClass::Phone)
        return portrait ? kPhonePortraitPictures : kPhoneLandscapePictures;
    return portrait ? kTabletPortraitPictures : kTabletLandscapePictures;
}

// The tables already name one picture per device class, so the same name fills both of
// AccountLook::picture's name arguments.
std::shared_ptr<ui::Image> picture(AccountLook::DeviceClass device, const char* name) {
    return AccountLook::picture(device, name, name);
}

// The phone's login pictures keep their rounded ends when stretched.
std::shared_ptr<ui::Image> loginPicture(AccountLook::DeviceClass device, const char* name) {
    auto image = picture(device, name);
    // Only phone pictures are made stretchable. Tablet pictures, and a missing image, come back
    // unchanged.
    if (image && device == AccountLook::DeviceClass::Phone) return image->stretchable(50, 30);
    return image;
}

// Shared by both link labels.
const ui::Color kLinkColour = ui::Color::rgb255(16, 108, 172, 0.8);

}  // namespace

// device_ is declared before every other member, so it is already set when the initialisers below
// pass it to AccountLook::picture and CustomField.
ZEuser_LoadingView::ZEuser_LoadingView()
    : device_(AccountLook::deviceClass()),
      topView_(std::make_shared<CustomTopView>()),
      userNameField_(std::make_shared<CustomField>(
          AccountLook::picture(device_, "fieldName.png", "fieldName_iPad.png"))),
      passwordField_(std::make_shared<CustomField>(
          AccountLook::picture(device_, "fieldPwd.png", "fieldPwd_iPad.png"))),
      tip_(std::make_shared<CustomTipView>()),
      loadingActionBtn_(std::make_shared<ui::Button>()),
      quickPlayActionBtn_(std::make_shared<ui::Button>()),
      userNameList_(std::make_shared<SaveUserInfoViewController>()),
      shadowImg_(std::make_shared<ui::ImageView>(
          AccountLook::picture(device_, "listShadow.png", "listShadow_iPad.png"))),
      mandatoryTip_(std::make_shared<CustomRegisterAlertView>()),
      changeTip_(std::make_shared<CustomChangeTip>()) {
    setBackgroundColor(ui::Color::rgb255(236, 236, 236));
    topView_->setLabelName("Ze用户系统");

    // The login and quick-play buttons share this one title font and white title colour.
    const ui::Font buttonFont = AccountLook::systemFont(device_, 18, 28);
    for (const auto& [button, title] :
         {std::pair{loadingActionBtn_, "登 录"}, std::pair{quickPlayActionBtn_, "快速试玩"}}) {
        button->setTitle(title, ui::ControlState::Normal);
        button->setTitleColor(ui::Color::white(1), ui::ControlState::Normal);
        button->titleLabel()->setFont(buttonFont);
    }
    // makeLinkButton assigns the link buttons and labels through references. These four members
    // are null until these two calls, since the initialiser list leaves them out.
    makeLinkButton(forgetPasswordBtn_, forgetPasswordLabel_, "忘记账号密码",
                   ui::TextAlignment::Left);
    makeLinkButton(registerBtn_, registerLabel_, "注册用户", ui::TextAlignment::Right);

    // The drop-down and its shadow start hidden. The controller shows them when the name field
    // begins editing.
    userNameList_->view()->setBackgroundColor(ui::Color::clear());
    userNameList_->view()->setHidden(true);
    shadowImg_->setHidden(true);

    // The only call to this. Later layout passes move widgets but never re-pick these pictures or
    // fonts.
    choosePicturesAndFonts(AccountLook::isStatusBarPortrait());
    userNameField_->setPlaceholder("用户名/手机号");
    passwordField_->textField()->setSecureTextEntry(true);
    passwordField_->setPlaceholder("请输入密码");

    using Views = std::initializer_list<std::shared_ptr<ui::View>>;
    // Every widget goes onto this view, including the drop-down controller's view. The controller
    // adds its wait alert afterwards, as the last subview.
    for (const auto& subview :
         Views{topView_, userNameField_, passwordField_, loadingActionBtn_, quickPlayActionBtn_,
               forgetPasswordBtn_, registerBtn_, userNameList_->view(), shadowImg_, tip_,
               mandatoryTip_, changeTip_}) {
        addSubview(subview);
    }
}

// The label is a subview of the button and the button gets no title of its own, so layoutSubviews
// sets the label's frame in the button's coordinates.
void ZEuser_LoadingView::makeLinkButton(std::shared_ptr<ui::Button>& button,
                                        std::shared_ptr<ui::Label>& label, const char* text,
                                        ui::TextAlignment alignment) {
    button = std::make_shared<ui::Button>();
    label = std::make_shared<ui::Label>();
    label->setText(text);
    label->setBackgroundColor(ui::Color::clear());
    label->setTextColor(kLinkColour);
    label->setTextAlignment(alignment);
    label->setFont(AccountLook::systemFont(device_, 13, 24));
    button->addSubview(label);
}

// Sets the field backgrounds, the field fonts and the two button backgrounds from one
// orientation's pictures. The lone-login picture is left for loneLoginButtonPicture.
void ZEuser_LoadingView::choosePicturesAndFonts(bool portrait) {
    const auto& pictures = picturesFor(device_, portrait);
    const ui::Font fieldFont = AccountLook::systemFont(device_, 13, 24);
    for (const auto& field : {userNameField_, passwordField_}) {
        field->bgimage()->setImage(picture(device_, pictures.fieldBackground));
        field->textField()->setFont(fieldFont);
    }
    loadingActionBtn_->setBackgroundImage(loginPicture(device_, pictures.loginButton),
                                          ui::ControlState::Normal);
    quickPlayActionBtn_->setBackgroundImage(picture(device_, pictures.quickPlayButton),
                                            ui::ControlState::Normal);
}

// Reads the portrait table because both shapes of a device class share the row height: 45 on
// phones, 75 on tablets.
double ZEuser_LoadingView::listRowHeight() const {
    return geometryFor(device_, true).listRowHeight;
}

// Reads the status-bar orientation now, so it can differ from the orientation the constructor's
// pictures were chosen by.
std::shared_ptr<ui::Image> ZEuser_LoadingView::loneLoginButtonPicture() const {
    return loginPicture(device_,
                        picturesFor(device_, AccountLook::isStatusBarPortrait()).loneLoginButton);
}

void ZEuser_LoadingView::layoutSubviews() {
    // Width and height pass through ui::truncated before any position is derived from them.
    const double width = ui::truncated(frame().width());
    const double height = ui::truncated(frame().height());
    // The shape comes from this view's frame, not the status bar, so a square view uses the
    // landscape table.
    const auto& geometry = geometryFor(device_, width < height);

    // The two alert views cover the whole view.
    mandatoryTip_->setFrame(bounds());
    changeTip_->setFrame(bounds());

    topView_->setFrame(ui::Rect(0, 0, width, geometry.topBarHeight));
    const auto& field = geometry.field;
    // Worked example for phone portrait on a 320-wide view: (320 − 255) / 2 = 32.5.
    const double fieldX = (width - field.width) / 2;
    userNameField_->setFrame(ui::Rect(fieldX,
                                      topView_->frame().maxY() + geometry.fieldGapBelowTopBar,
                                      field.width, field.height));
    const ui::Rect name = userNameField_->frame();

    // The drop-down is laid out even while hidden, with its height taken from the current name
    // list. Five names on a phone give 3 × 45 = 135, and none gives 0.
    const std::size_t rows = std::min(userNameList_->userNameArray().size(), kMostListRows);
    const auto list = userNameList_->view();
    list->setFrame(ui::Rect((width - geometry.listWidth) / 2, name.maxY(), geometry.listWidth,
                            static_cast<double>(rows) * geometry.listRowHeight));
    shadowImg_->setFrame(ui::Rect(list->frame().x(), list->frame().maxY(), list->frame().width(),
                                  geometry.shadowHeight));

    // The password field shares the name field's x and size, so the two stay aligned.
    passwordField_->setFrame(
        ui::Rect(name.x(), name.maxY() + geometry.passwordGap, field.width, field.height));
    const ui::Rect password = passwordField_->frame();

    forgetPasswordBtn_->setFrame(ui::Rect(name.x(), password.maxY() + geometry.linkGap,
                                          geometry.link.width, geometry.link.height));
    forgetPasswordLabel_->setFrame(geometry.forgetLabel);
    // The register button is right-aligned with the name field. In phone portrait at width 320
    // that is 32.5 + 255 − 76.5 = 211.
    registerBtn_->setFrame(ui::Rect(name.maxX() - geometry.link.width,
                                    forgetPasswordBtn_->frame().y(), geometry.link.width,
                                    geometry.link.height));
    registerLabel_->setFrame(geometry.registerLabel);

    const double buttonX = (width - geometry.buttonWidth) / 2;
    // The quick-play button's visibility is read on each pass, so once clearDate hides it the next
    // pass moves the login button to its alone position.
    loadingActionBtn_->setFrame(ui::Rect(
        buttonX, loginButtonY(geometry, height, !quickPlayActionBtn_->isHidden(), password),
        geometry.buttonWidth, geometry.loginHeight));
    // Placed even while hidden. Its top overlaps the login button's bottom: in the phone-portrait
    // example, 416 + 50 − 8 = 458.
    quickPlayActionBtn_->setFrame(
        ui::Rect(buttonX, loadingActionBtn_->frame().maxY() - geometry.quickPlayOverlap,
                 geometry.buttonWidth, geometry.quickPlayHeight));
}

// The drop-down comes back only when the name field begins editing again.
void ZEuser_LoadingView::touchesBegan(const ui::Touch&) {
    userNameField_->textField()->resignFirstResponder();
    passwordField_->textField()->resignFirstResponder();
    userNameList_->view()->setHidden(true);
    shadowImg_->setHidden(true);
}
