#pragma once

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

// What the payment centre page's roles build their views from: labels on a clear background
// and the pictures of "ZE_PayImg.bundle". Main thread only.
class PayViews {
public:
    PayViews() = delete;

    static std::shared_ptr<ui::Label> label(std::string text, const ui::Font& font,
                                            const ui::Color& colour);
    // The picture `name` of "ZE_PayImg.bundle"; a missing one has no size.
    static std::shared_ptr<ui::Image> picture(const std::string& name);
};
