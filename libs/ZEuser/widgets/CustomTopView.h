#pragma once

#include <memory>
#include <string>

#include "libs/ZEuser/widgets/AccountLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// The bar at the top of every account screen: the channel's logo and the screen's title
// centred as one group, and a back button at the left, hidden until a screen that offers a way
// back gives it an action and shows it. The background is chosen by device class and, on a
// phone, by the status-bar orientation at creation; the bar keeps it when the device turns.
// Main thread only.
class CustomTopView : public ui::ImageView {
public:
    CustomTopView();

    // Measured again in the next layout pass.
    void setLabelName(std::string text);
    const std::shared_ptr<ui::Button>& backBtn() const { return backBtn_; }

    void layoutSubviews() override;

private:
    AccountLook::DeviceClass device_;
    std::shared_ptr<ui::Label> strLabel_;
    std::shared_ptr<ui::ImageView> iconImg_;
    std::shared_ptr<ui::ImageView> btnImg_;
    std::shared_ptr<ui::Button> backBtn_;
};
