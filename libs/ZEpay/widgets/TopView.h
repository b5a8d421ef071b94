#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

// The payment centre's title bar: background picture, the centred title "Ze支付", a back
// button on the left (hidden at first) and a close button on the right. The bar owns its four
// parts and attaches no actions; its owner wires the buttons and sets the bar's frame. Main
// thread only.
class TopView : public ui::View {
public:
    TopView();

    const std::shared_ptr<ui::Button>& leftBtn() const { return leftBtn_; }
    const std::shared_ptr<ui::Button>& rightBtn() const { return rightBtn_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> bg_;
    std::shared_ptr<ui::Label> tipLabel_;
    std::shared_ptr<ui::Button> leftBtn_;
    std::shared_ptr<ui::Button> rightBtn_;
};
