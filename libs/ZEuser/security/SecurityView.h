#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libs/ZEuser/security/SecurityLook.h"
#include "libs/ZEuser/widgets/CustomField.h"
#include "libs/ZEuser/widgets/CustomRegisterAlertView.h"
#include "libs/ZEuser/widgets/CustomTipView.h"
#include "libs/ZEuser/widgets/CustomTopView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

// The view half of every security and recovery screen: the grey page, the top bar first, the
// screen's own form, then the tip bubble and the message prompt last, above the form.
//
// How a screen's view plugs in:
//   1. Derive, and pass the title, whether the back button shows and the LayoutRule to this
//      constructor. It builds the bar (a shown back button posts "NOTF_GOBACK").
//   2. In the constructor, build the form with makeField / makeButton / makeLabel (pictures
//      and fonts come from the device class and pictureColumn(), fixed from then on) and add
//      the subviews in the screen's order. Every field made by makeField (or handed to
//      registerField) is one the controller becomes the delegate of and resigns.
//   3. A form screen ends its constructor with finishForm(), which adds `tip` and, when asked,
//      `mandatoryTip` as the last subviews.
//   4. Implement layoutForm: the bar is placed already (height by column, kBarHeight) and the
//      prompt covers the bounds; place the rest from the pass's whole-point size and column,
//      using a FourColumns table of the screen's own beside the code.
// Owns its subviews. Main thread only.
class SecurityView : public ui::View {
public:
    enum class BackButton { Hidden, Shown };
    enum class Prompt { Without, With };

    // One layout pass: the view's size cut to whole points and the column it chose.
    struct Pass {
        double width;
        double height;
        ScreenColumn column;
    };

    ~SecurityView() override;

    const std::shared_ptr<CustomTopView>& topView() const { return topView_; }
    // Empty on screens without fields.
    const std::shared_ptr<CustomTipView>& tip() const { return tip_; }
    // Empty on screens without a message prompt.
    const std::shared_ptr<CustomRegisterAlertView>& mandatoryTip() const { return mandatoryTip_; }
    const std::vector<std::shared_ptr<CustomField>>& fields() const { return fields_; }

    AccountLook::DeviceClass device() const { return device_; }
    // The column the pictures were chosen in, when the view was created.
    ScreenColumn pictureColumn() const { return pictureColumn_; }

    // The back button's action.
    void clickBack();
    // Every field gives up the keyboard.
    void removeTextFieldResponder();
    // A touch outside the fields ends editing.
    void touchesBegan(const ui::Touch& touch) override;

    void layoutSubviews() final;

protected:
    SecurityView(const std::string& title, BackButton backButton, SecurityLook::LayoutRule rule);

    virtual void layoutForm(const Pass& pass) = 0;

    // A field with the icon (phone, tablet picture names; none without), the background of the
    // picture column, the field font, a clear inner background and the placeholder; registered.
    std::shared_ptr<CustomField> makeField(std::optional<std::pair<const char*, const char*>> icon,
                                           std::string placeholder);
    void registerField(const std::shared_ptr<CustomField>& field);
    // A plain button with the title in the colour and the button font, the picture column's
    // background from the table.
    std::shared_ptr<ui::Button> makeButton(const std::string& title, const ui::Color& titleColor,
                                           const FourColumns<const char*>& background) const;
    std::shared_ptr<ui::Label> makeLabel(std::string text, SecurityLook::FontSizes font,
                                         const ui::Color& color) const;
    void finishForm(Prompt prompt);

    // x of an element of that width centred in the pass, not rounded.
    static double centred(const Pass& pass, double width) { return (pass.width - width) / 2; }
    // The form column's left edge, cut to a whole point.
    static double columnLeft(const Pass& pass, double columnWidth);

private:
    AccountLook::DeviceClass device_;
    ScreenColumn pictureColumn_;
    SecurityLook::LayoutRule layoutRule_;
    std::shared_ptr<CustomTopView> topView_;
    std::shared_ptr<CustomTipView> tip_;
    std::shared_ptr<CustomRegisterAlertView> mandatoryTip_;
    std::vector<std::shared_ptr<CustomField>> fields_;
};
