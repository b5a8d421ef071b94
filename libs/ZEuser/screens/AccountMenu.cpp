/*
 * Builds the account menu's view and lays it out. The constructor takes pictures, fonts and
 * captions from the column fixed at creation (`looks_`), nests each entry's icon and caption in an
 * untitled button inside the panel picture, and stacks bar, panel and logout button in the view.
 * `layoutSubviews` picks a second column from the view's current size and places every frame from
 * that column's row of `kGeometry`. The captions are placed only after their entry's frame, since
 * they take the entry's size.
 */
#include "libs/ZEuser/screens/AccountMenu.h"

#include "platform/ui/Color.h"

namespace {

// Each table holds one value per column: the two phone columns share a picture, and so do the two
// tablet columns.
const FourColumns<const char*> kPanelPicture{"manageBg.png", "manageBg.png", "manageBg_iPad.png",
                                             "manageBg_iPad.png"};
const FourColumns<const char*> kPasswordIcon{"changePwd.png", "changePwd.png", "changePwd_iPad.png",
                                             "changePwd_iPad.png"};
const FourColumns<const char*> kDividerPicture{"mangeLine.png", "mangeLine.png", "mangeLine_iPad.png",
                                               "mangeLine_iPad.png"};
const FourColumns<const char*> kPhoneIcon{"bindingPhone.png", "bindingPhone.png",
                                          "bindingPhone_iPad.png", "bindingPhone_iPad.png"};
// By the status bar at creation, not by the view's shape.
const FourColumns<const char*> kLogoutPicture{"registerBtn2.png", "5.png", "5.png", "ipadwred.png"};
// Point sizes for the two entry captions and the logout title, chosen by the column fixed at
// creation.
const FourColumns<double> kCaptionFont{13, 13, 24, 24};
const FourColumns<double> kLogoutFont{18, 18, 28, 28};

// Frames per column. W and H are the view's size cut to whole points; P the panel's bounds.
struct MenuGeometry {
    double barHeight;
    ui::Size panel;
    bool panelBelowBar;  // the panel's top counts from the bar's bottom, else from the view's
    double panelTop;
    // The password entry is this much narrower than half the panel, and the phone entry starts
    // this far right of the middle.
    double entryInset;
    ui::Rect icon;
    double captionHeight;
    bool passwordCaptionFitted;  // centred at its text's width, else as wide as its entry
    ui::Size divider;
    ui::Size logout;
    double logoutRise;  // the logout button's top, up from the view's bottom
};

// Phone landscape, for instance, puts the panel 30 below a 50-high bar (top at 80) and the 349×37
// logout button 52.5 above the view's bottom.
const FourColumns<MenuGeometry> kGeometry{
    .phonePortrait = {62, {255, 120}, false, 122, 0.25, {34, 22.5, 56, 56}, 13, false, {0.5, 95},
                      {255, 50}, 50 + 50.5},
    .phoneLandscape = {50, {250, 120}, true, 30, 0.25, {34, 22.5, 56, 56}, 13, true, {0.5, 95},
                       {349, 37}, 37 + 15.5},
    .tabletPortrait = {100, {489, 200}, false, 275.5, 0.5, {64, 27, 117, 117}, 23, true, {1, 151},
                       {591.5, 79.5}, 79.5 + 150},
    .tabletLandscape = {100, {489, 200}, true, 98, 0.5, {64, 27, 117, 117}, 23, true, {1, 151},
                        {784, 80}, 163},
};

// The phone entry is this much narrower than half the panel on both device classes.
constexpr double kPhoneEntryNarrowing = 0.25;
// The captions stand this high above their entry's bottom.
constexpr double kCaptionBottomGap = 16;

// A centred caption on a clear background, in the caption font of the given column.
std::shared_ptr<ui::Label> makeCaption(const char* text, ScreenColumn looks) {
    auto caption = std::make_shared<ui::Label>();
    caption->setText(text);
    caption->setTextAlignment(ui::TextAlignment::Center);
    caption->setBackgroundColor(ui::Color::clear());
    caption->setFont(columnFont(looks, kCaptionFont));
    return caption;
}

}  // namespace

// `looks_` is declared before every other member, so it is set before `makeCaption` and
// `columnPicture` read it here.
AccountMenu::AccountMenu()
    : looks_(screenColumnAtCreation()),
      topView_(std::make_shared<CustomTopView>()),
      changePwdIcon_(std::make_shared<ui::ImageView>()),
      changePwdLabel_(makeCaption("修改密码", looks_)),
      lineImg_(std::make_shared<ui::ImageView>(columnPicture(looks_, kDividerPicture))),
      bindingIcon_(std::make_shared<ui::ImageView>()),
      bindingLabel_(makeCaption("绑定手机", looks_)),
      unsubscribeBtn_(std::make_shared<ui::Button>()),
      bgImg_(std::make_shared<ui::ImageView>(columnPicture(looks_, kPanelPicture))) {
    setBackgroundColor(ui::Color::rgb255(236, 236, 236, 1));
    topView_->setLabelName("Ze账号管理");

    // `makeEntry` reads `looks_` and fills the icons made above, so it runs only after the
    // initialiser list.
    changePasswordBtn_ = makeEntry(changePwdIcon_, changePwdLabel_, kPasswordIcon);
    bindingPhoneBtn_ = makeEntry(bindingIcon_, bindingLabel_, kPhoneIcon);

    unsubscribeBtn_->setTitle("注销当前用户", ui::ControlState::Normal);
    unsubscribeBtn_->setTitleColor(ui::Color::white(1), ui::ControlState::Normal);
    unsubscribeBtn_->titleLabel()->setFont(columnFont(looks_, kLogoutFont));
    unsubscribeBtn_->setBackgroundImage(columnPicture(looks_, kLogoutPicture), ui::ControlState::Normal);

    // Lets touches through the panel picture to the two entry buttons inside it.
    bgImg_->setUserInteractionEnabled(true);
    bgImg_->addSubview(changePasswordBtn_);
    bgImg_->addSubview(lineImg_);
    bgImg_->addSubview(bindingPhoneBtn_);

    // Added in this order, the logout button lies above the panel and the panel above the bar.
    addSubview(topView_);
    addSubview(bgImg_);
    addSubview(unsubscribeBtn_);
}

std::shared_ptr<ui::Button> AccountMenu::makeEntry(const std::shared_ptr<ui::ImageView>& icon,
                                                   const std::shared_ptr<ui::Label>& caption,
                                                   const FourColumns<const char*>& iconPicture) {
    auto entry = std::make_shared<ui::Button>();
    icon->setImage(columnPicture(looks_, iconPicture));
    entry->addSubview(icon);
    entry->addSubview(caption);
    return entry;
}

void AccountMenu::layoutSubviews() {
    const double width = ui::truncated(frame().width());
    const double height = ui::truncated(frame().height());
    // Landscape from the cut width against the height as it is.
    const auto column = screenColumn(deviceClassOf(looks_), width < frame().height());
    const auto& geometry = kGeometry[column];

    const ui::Rect bar(0, 0, width, geometry.barHeight);
    topView_->setFrame(bar);
    // Phone portrait counts 122 from the view's top; phone landscape counts from the bar's bottom,
    // 50 + 30 = 80.
    const double panelTop = (geometry.panelBelowBar ? bar.maxY() : 0) + geometry.panelTop;
    bgImg_->setFrame(ui::Rect((width - geometry.panel.width) * 0.5, panelTop, geometry.panel.width,
                              geometry.panel.height));

    const ui::Size panel = geometry.panel;
    const double middle = panel.width * 0.5;
    // Phone portrait: middle 127.5, so the password entry is 127.25 wide, the divider stands at
    // 127.5 from y (120 − 95) / 2 = 12.5, and the phone entry starts at 127.75, 127.25 wide.
    changePasswordBtn_->setFrame(ui::Rect(0, 0, middle - geometry.entryInset, panel.height));
    lineImg_->setFrame(ui::Rect(middle, (panel.height - geometry.divider.height) * 0.5,
                                geometry.divider.width, geometry.divider.height));
    bindingPhoneBtn_->setFrame(ui::Rect(middle + geometry.entryInset, 0, middle - kPhoneEntryNarrowing,
                                        panel.height));

    // Reads the entry's bounds, so it must run after the entry frames above; a 120-high entry puts
    // a 13-high caption at 120 − 13 − 16 = 91.
    const auto placeCaption = [&](ui::Label& caption, const ui::Button& entry, bool fitted) {
        const ui::Size box = entry.bounds().size;
        const double captionY = box.height - geometry.captionHeight - kCaptionBottomGap;
        if (!fitted) {
            caption.setFrame(ui::Rect(0, captionY, box.width, geometry.captionHeight));
            return;
        }
        // Only the fitted width is kept, cut to whole points; the height is always the column's
        // caption height.
        caption.sizeToFit();
        const double fittedWidth = ui::truncated(caption.frame().width());
        caption.setFrame(ui::Rect((box.width - fittedWidth) * 0.5, captionY, fittedWidth,
                                  geometry.captionHeight));
    };
    // Both icons take the same rectangle, each within its own entry.
    changePwdIcon_->setFrame(geometry.icon);
    placeCaption(*changePwdLabel_, *changePasswordBtn_, geometry.passwordCaptionFitted);
    bindingIcon_->setFrame(geometry.icon);
    // The phone caption always spans its entry's full width, whatever text it holds.
    placeCaption(*bindingLabel_, *bindingPhoneBtn_, false);

    // Only the x is cut to whole points; a 568-high phone portrait view puts the top at 568 −
    // 100.5 = 467.5.
    unsubscribeBtn_->setFrame(ui::Rect(ui::truncated((width - geometry.logout.width) * 0.5),
                                       height - geometry.logoutRise, geometry.logout.width,
                                       geometry.logout.height));
}
