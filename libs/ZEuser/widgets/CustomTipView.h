#pragma once

#include <memory>
#include <string>

#include "libs/ZEuser/widgets/AccountLook.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// The error bubble of an account screen: a warning icon and one line of text, placed directly
// under the field whose input was refused. One per screen, added to the same view as the
// fields and after them, so that it lies above them; hidden until a tip is shown. Pictures and
// font are chosen by device class at creation. Main thread only.
class CustomTipView : public ui::ImageView {
public:
    CustomTipView();

    // Shows the text under the field's container (the CustomField holding the inner field),
    // in the coordinates of the container's own superview. Moves the one bubble when it
    // already shows a tip.
    void showErrorTip(std::string text, const ui::View& field);
    // The label's system font size, kept for every later tip.
    void setFount(double size);
    void clearTip();
    const std::shared_ptr<ui::Label>& errorLabel() const { return errorLabel_; }

    void layoutSubviews() override;

private:
    AccountLook::DeviceClass device_;
    std::shared_ptr<ui::ImageView> errorImg_;
    std::shared_ptr<ui::Label> errorLabel_;
};
