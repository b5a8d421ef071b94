/*
 * Builds the payment centre page's common views: a label with its text, font and colour over a
 * clear background, and pictures looked up inside "ZE_PayImg.bundle".
 */
#include "libs/ZEpay/centre/PayViews.h"

std::shared_ptr<ui::Label> PayViews::label(std::string text, const ui::Font& font,
                                           const ui::Color& colour) {
    auto label = std::make_shared<ui::Label>();
    label->setBackgroundColor(ui::Color::clear());
    label->setText(std::move(text));
    label->setFont(font);
    label->setTextColor(colour);
    return label;
}

std::shared_ptr<ui::Image> PayViews::picture(const std::string& name) {
    return ui::Image::named("ZE_PayImg.bundle/" + name);
}
