#pragma once

#include <memory>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

// A text field drawn on a background picture (the prepaid card's number and password). The
// owner sets the inner field's tag, delegate, keyboard and secure entry through `textField`.
// Owns the picture view and the field. Main thread only.
class CustomTextFieldEx : public ui::View {
public:
    CustomTextFieldEx();

    // Nothing leaves the background empty.
    void setBackground(std::shared_ptr<ui::Image> image);
    const std::shared_ptr<ui::TextField>& textField() const { return textField_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> bgView_;
    std::shared_ptr<ui::TextField> textField_;
};
