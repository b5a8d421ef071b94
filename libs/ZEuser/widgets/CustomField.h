#pragma once

#include <memory>
#include <optional>
#include <string>

#include "libs/ZEuser/widgets/AccountLook.h"
#include "libs/ZEuser/widgets/ZEUITextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

// The one-line entry of the account screens: a background picture (set by the screen), an
// optional icon at the left, the inner ZEUITextField and a clear button at the right edge.
// The placeholder is blanked while the player edits and the first one the field had comes
// back when editing ends; the clear button shows while there is text.
//
// The field owns its subviews and is the target of their events; it takes its actions away
// when destroyed, since a screen may keep the inner field longer. Pictures and fonts are
// chosen at creation by device class; the screen sets the frame. Main thread only.
class CustomField : public ui::View {
public:
    // Without an icon (the SMS-code fields).
    CustomField();
    // With the icon at the left, lying above everything else.
    explicit CustomField(std::shared_ptr<ui::Image> icon);
    ~CustomField() override;

    const std::shared_ptr<ui::ImageView>& bgimage() const { return bgimage_; }
    const std::shared_ptr<ZEUITextField>& textField() const { return textField_; }
    std::string getStr() const;
    // Leaves the clear button as it is.
    void setStr(std::string text);
    void setPlaceholder(std::optional<std::string> placeholder);

    // The events of the inner field and the clear button.
    void clickFiled(ui::TextField& sender);
    void changeText(ui::TextField& sender);
    void moveOut(ui::TextField& sender);
    void clickClose(ui::Button& sender);

    void layoutSubviews() override;

private:
    void dataInit();
    void layoutInnerField(double width, double height);
    void showCloseWhenThereIsText();

    AccountLook::DeviceClass device_;
    std::shared_ptr<ZEUITextField> textField_;
    std::shared_ptr<ui::ImageView> im_;
    std::shared_ptr<ui::Button> rightButtnClose_;
    std::shared_ptr<ui::ImageView> rightCloseView_;
    // The inner field's placeholder as the first begin of editing that found one saw it.
    std::optional<std::string> placeholder_;
    std::shared_ptr<ui::ImageView> bgimage_;
};
