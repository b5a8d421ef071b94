/*
 * Lays out a payment view whose content is a subview rotated by the turn still missing between
 * this view and the device as held. The content's bounds swap width and height on a quarter turn.
 * The title, the amount and the three buttons are stacked from the top of that rotated content,
 * with the buttons centred at a fixed width.
 */
#include "platform/desktop/SandboxCardPaymentView.h"

#include <cmath>
#include <numbers>

#include "platform/desktop/Autorotation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace desktop {

namespace {

constexpr double kButtonWidth = 220;
constexpr double kButtonHeight = 44;
constexpr double kGap = 14;

std::shared_ptr<ui::Label> makeLabel(const std::string& text, const ui::Font& font) {
    auto label = std::make_shared<ui::Label>();
    label->setText(text);
    label->setFont(font);
    label->setTextAlignment(ui::TextAlignment::Center);
    return label;
}

std::shared_ptr<ui::Button> makeButton(const std::string& title, const ui::Color& colour) {
    auto button = std::make_shared<ui::Button>();
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleColor(ui::Color::white(1), ui::ControlState::Normal);
    button->setBackgroundColor(colour);
    button->setCornerRadius(6);
    return button;
}

}  // namespace

SandboxCardPaymentView::SandboxCardPaymentView(const std::string& amount)
    : content_(std::make_shared<ui::View>()),
      title_(makeLabel("银联在线支付（沙盒）", ui::Font::boldSystemFont(20))),
      amount_(makeLabel("订单金额：￥" + amount, ui::Font::systemFont(17))),
      pay_(makeButton("确认支付", ui::Color::rgb255(200, 32, 45))),
      refuse_(makeButton("支付失败", ui::Color::rgb255(138, 138, 138))),
      back_(makeButton("返回", ui::Color::rgb255(90, 106, 122))) {
    setBackgroundColor(ui::Color::white(0.96));
    addSubview(content_);
    // All five go into the content view rather than this view, so the rotation set on the content
    // carries them.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{title_, amount_, pay_, refuse_, back_}) {
        content_->addSubview(view);
    }
}

double SandboxCardPaymentView::turnToHeld() const {
    double turned = 0;
    // Adds up the rotation of this view and every ancestor up to the root. What the orientation
    // calls for, minus that sum, is what the content still needs.
    for (auto view = shared_from_this(); view; view = view->superview()) turned += view->transform().angle();
    return Autorotation::turnFor(ui::Application::shared().statusBarOrientation()) - turned;
}

void SandboxCardPaymentView::layoutSubviews() {
    const double turn = turnToHeld();
    // True when the turn is nearer an odd quarter than a half turn. For pi/2, (pi/2 + pi/4) mod pi
    // is 3pi/4, which is more than pi/2, so width and height swap. For 0 or pi the remainder is
    // pi/4, so they don't.
    const bool quarter = std::fmod(std::abs(turn) + std::numbers::pi / 4, std::numbers::pi) > std::numbers::pi / 2;
    const auto size = bounds().size;
    // A near-zero turn uses the identity, so rounding leaves no tiny rotation.
    content_->setTransform(std::abs(turn) < 1e-9 ? ui::Transform::identity() : ui::Transform::rotation(turn));
    content_->setBounds(ui::Rect(0, 0, quarter ? size.height : size.width, quarter ? size.width : size.height));
    content_->setCenter(bounds().center());
    const double width = content_->bounds().size.width;
    // Buttons are centred in the content's width, which after a quarter turn is the view's height.
    const double left = (width - kButtonWidth) / 2;
    double y = 30;
    title_->setFrame(ui::Rect(0, y, width, 30));
    y += 30 + kGap;
    amount_->setFrame(ui::Rect(0, y, width, 24));
    // The amount's height plus a double gap comes before the buttons. The first button therefore
    // sits at 30 + 30 + 14 + 24 + 28 = 126, and each later one 58 lower.
    y += 24 + 2 * kGap;
    for (const auto& button : {pay_, refuse_, back_}) {
        button->setFrame(ui::Rect(left, y, kButtonWidth, kButtonHeight));
        y += kButtonHeight + kGap;
    }
}

}  // namespace desktop
