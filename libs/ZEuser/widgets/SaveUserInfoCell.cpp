#include "libs/ZEuser/widgets/SaveUserInfoCell.h"

#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// The background's x and how much wider than the cell it is.
struct BackgroundStrip {
    double x;
    double extraWidth;
};

// Frames per device class; W and H are the cell's size, whole points.
struct CellGeometry {
    double closeInsetFromRight;  // "清除" starts this far left of the right edge
    double closeY;
    ui::Size close;
    double nameX;
    double nameY;
    double nameInset;  // the name is W less this wide
    double nameHeight;
    BackgroundStrip portraitBackground;
    BackgroundStrip otherBackground;  // every status-bar orientation but portrait
};

constexpr CellGeometry kPhoneCell{45, 14, {40, 20}, 33, 16, 78, 20, {0, 0}, {-2.5, 5}};
constexpr CellGeometry kTabletCell{74, 22, {49, 30}, 54.5, 22, 109.5, 30, {-2.5, 6}, {-3.5, 7}};

}  // namespace

SaveUserInfoCell::SaveUserInfoCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      device_(AccountLook::deviceClass()),
      nameLabel_(std::make_shared<ui::Label>()),
      closeBtn_(std::make_shared<ui::Button>()),
      bgView_(std::make_shared<ui::ImageView>(
          AccountLook::picture(device_, "listCellBg.png", "listCellBg_iPad.png"))) {
    nameLabel_->setTextColor(ui::Color::white(0.5));
    nameLabel_->setBackgroundColor(ui::Color::clear());
    nameLabel_->setFont(AccountLook::systemFont(device_, 13, 24));
    closeBtn_->setTitle("清除", ui::ControlState::Normal);
    closeBtn_->setTitleColor(ui::Color::rgb255(52, 152, 219), ui::ControlState::Normal);
    closeBtn_->titleLabel()->setFont(AccountLook::systemFont(device_, 18, 24));
    if (device_ == AccountLook::DeviceClass::Phone) setBackgroundColor(ui::Color::clear());

    // On the cell itself, above its content view, so the name lies on top of everything.
    addSubview(bgView_);
    addSubview(closeBtn_);
    addSubview(nameLabel_);

    addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [this](ui::TapGestureRecognizer&) { clickSelf(); }));
    closeBtn_->addTarget(
        this, [this](ui::Control&) { clickClose(); }, ui::ControlEvent::TouchUpInside);
}

SaveUserInfoCell::~SaveUserInfoCell() {
    closeBtn_->removeTarget(this, ui::ControlEvent::TouchUpInside);
}

void SaveUserInfoCell::clickSelf() {
    auto keep = weak_from_this().lock();  // the list's owner may reload the table
    if (auto delegate = userNameListDelegate_.lock()) delegate->userClickName(index_);
}

void SaveUserInfoCell::clickClose() {
    auto keep = weak_from_this().lock();
    if (auto delegate = userNameListDelegate_.lock()) delegate->userClickDelete(index_);
}

void SaveUserInfoCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const auto& geometry = AccountLook::byDeviceClass(device_, kPhoneCell, kTabletCell);
    const double width = ui::truncated(bounds().width());
    const double height = ui::truncated(bounds().height());

    closeBtn_->setFrame(ui::Rect(width - geometry.closeInsetFromRight, geometry.closeY,
                                 geometry.close.width, geometry.close.height));
    nameLabel_->setFrame(
        ui::Rect(geometry.nameX, geometry.nameY, width - geometry.nameInset, geometry.nameHeight));
    // Read in every pass, unlike the looks.
    const BackgroundStrip& strip =
        AccountLook::isStatusBarPortrait() ? geometry.portraitBackground : geometry.otherBackground;
    bgView_->setFrame(ui::Rect(strip.x, 0, width + strip.extraWidth, height));
}
