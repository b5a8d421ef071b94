/*
 * Builds the recovery hub: a background panel holding two tappable entries, split by a divider
 * picture, plus a "注销当前用户" button. Each entry is a button wrapping an icon and a caption. Pictures
 * and geometry are chosen per device class. The panel sits at a fixed y on a portrait status bar
 * and under the top view otherwise.
 */
#include "libs/ZEuser/security/RetrieveView.h"

#include <cmath>

namespace {

// The panel is centred; each entry takes half of it less the divider's share, and holds its
// icon and, centred near its foot, its caption as wide as "找回账户" needs.
struct HubGeometry {
    ui::Size panel;
    double portraitY;     // on a portrait status bar
    double landscapeGap;  // under the bar otherwise
    double dividerShare;  // taken off each entry's half
    ui::Size divider;
    ui::Rect icon;
    double captionRise;  // from the entry's foot
    double captionHeight;
};

// On a phone the panel is 255 wide, so half is 127.5 and each entry is 127.25 wide. The first
// entry starts at 0, the divider at 127.5 and the second entry at 127.75, which makes it end at
// 255.
const HubGeometry kPhone{{255, 120}, 122, 30, 0.25, {0.5, 95}, {34, 22.5, 56, 56}, 29, 13};
const HubGeometry kTablet{{489, 200}, 275.5, 98, 0.5, {1, 151}, {64, 27, 117, 117}, 46, 30};

constexpr SecurityLook::FontSizes kCaptionFont{13, 24};

}  // namespace

RetrieveView::RetrieveView()
    : SecurityView("Ze账号管理", BackButton::Shown, SecurityLook::LayoutRule::DeviceOnly),
      changePwdIcon_(makePicture("find.png", "find_iPad.png")),
      changePwdLabel_(makeCaption("找回账户")),
      lineImg_(makePicture("mangeLine.png", "mangeLine_iPad.png")),
      bindingIcon_(makePicture("changePwd.png", "changePwd_iPad.png")),
      bindingLabel_(makeCaption("找回密码")),
      unsubscribeBtn_(std::make_shared<ui::Button>()),
      bgImg_(makePicture("manageBg.png", "manageBg_iPad.png")),
      retrieveUserName_(makeEntry(changePwdIcon_, changePwdLabel_)),
      retrievePassword_(makeEntry(bindingIcon_, bindingLabel_)) {
    unsubscribeBtn_->setTitle("注销当前用户", ui::ControlState::Normal);
    unsubscribeBtn_->setTitleColor(ui::Color::white(1), ui::ControlState::Normal);
    // The entries are buttons inside this picture, so it has to take touches for their taps to
    // reach them.
    bgImg_->setUserInteractionEnabled(true);
    bgImg_->addSubview(retrieveUserName_);
    bgImg_->addSubview(lineImg_);
    bgImg_->addSubview(retrievePassword_);
    addSubview(bgImg_);
    addSubview(unsubscribeBtn_);
}

std::shared_ptr<ui::ImageView> RetrieveView::makePicture(const char* phoneName,
                                                         const char* tabletName) const {
    return std::make_shared<ui::ImageView>(AccountLook::picture(device(), phoneName, tabletName));
}

std::shared_ptr<ui::Label> RetrieveView::makeCaption(std::string text) const {
    return makeLabel(std::move(text), kCaptionFont, ui::Color::black());
}

std::shared_ptr<ui::Button> RetrieveView::makeEntry(
    const std::shared_ptr<ui::ImageView>& icon, const std::shared_ptr<ui::Label>& caption) const {
    auto entry = std::make_shared<ui::Button>();
    entry->addSubview(icon);
    entry->addSubview(caption);
    return entry;
}

void RetrieveView::layoutForm(const Pass& pass) {
    const HubGeometry& geometry = AccountLook::byDeviceClass(device(), kPhone, kTablet);
    const double panelY = AccountLook::isStatusBarPortrait()
                              ? geometry.portraitY
                              : SecurityLook::below(*topView(), geometry.landscapeGap);
    bgImg_->setFrame(ui::Rect({centred(pass, geometry.panel.width), panelY}, geometry.panel));

    // Bounds are read back after the frame is set, so the entries are sized from the panel as laid
    // out.
    const ui::Size panel = bgImg_->bounds().size;
    const double half = panel.width / 2;
    const double entryWidth = half - geometry.dividerShare;
    // Both captions take the width the account caption needs.
    changePwdLabel_->sizeToFit();
    // Only the account caption is fitted; its truncated width is used for both captions so the two
    // match.
    const double captionWidth = std::trunc(changePwdLabel_->frame().width());
    placeEntry(*retrieveUserName_, ui::Rect(0, 0, entryWidth, panel.height), *changePwdIcon_,
               *changePwdLabel_, captionWidth);
    // The divider's left edge sits at the panel's midpoint, centred vertically: on a phone that is
    // (120 - 95) / 2 = 12.5.
    lineImg_->setFrame(
        ui::Rect({half, (panel.height - geometry.divider.height) / 2}, geometry.divider));
    placeEntry(*retrievePassword_,
               ui::Rect(half + geometry.dividerShare, 0, entryWidth, panel.height), *bindingIcon_,
               *bindingLabel_, captionWidth);
}

// The icon takes the fixed per-device frame in the entry's own coordinates. The caption is centred
// across the entry with its top captionRise above the entry's foot: a 120-high phone entry puts it
// at y 91, 13 high.
void RetrieveView::placeEntry(ui::Button& entry, const ui::Rect& frame, ui::ImageView& icon,
                              ui::Label& caption, double captionWidth) const {
    const HubGeometry& geometry = AccountLook::byDeviceClass(device(), kPhone, kTablet);
    entry.setFrame(frame);
    const ui::Size size = entry.bounds().size;
    icon.setFrame(geometry.icon);
    caption.setFrame(ui::Rect((size.width - captionWidth) / 2, size.height - geometry.captionRise,
                              captionWidth, geometry.captionHeight));
}
