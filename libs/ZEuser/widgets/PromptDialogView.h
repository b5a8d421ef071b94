#pragma once

#include <memory>
#include <string>

#include "libs/ZEuser/widgets/AccountLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// What the account screens' two modal prompts share: a layer dimming whatever frame the owner
// gives it and taking every touch on it, a panel centred in it with the header "温馨提示", a
// message label, a left and a right button and a close button whose picture sits inside it.
// The prompt starts hidden; showing and hiding switch the hidden flag at once. Owns all its
// subviews. Main thread only.
class PromptDialogView : public ui::ImageView {
public:
    // The close button's action: hides the prompt and reports nothing.
    void hiddenTip();

    const std::shared_ptr<ui::ImageView>& bgImg() const { return bgImg_; }
    const std::shared_ptr<ui::ImageView>& topBgImg() const { return topBgImg_; }
    const std::shared_ptr<ui::Label>& topLabel() const { return topLabel_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Button>& btnLeft() const { return btnLeft_; }
    const std::shared_ptr<ui::Button>& btnRight() const { return btnRight_; }
    const std::shared_ptr<ui::Button>& btnClose() const { return btnClose_; }
    const std::shared_ptr<ui::ImageView>& imgClose() const { return imgClose_; }

    // The left and right buttons' actions.
    virtual void nextBtn() = 0;
    virtual void regBtn() = 0;

protected:
    // Builds the panel with header picture, header label, message label, left and right
    // button, in this order. The close button is made but placed by the subclass.
    PromptDialogView(const std::string& leftTitle, const std::string& rightTitle);

    // A button with the white title in the device class's button font over the picture.
    ui::Button& styleButton(ui::Button& button, const std::string& title,
                            std::shared_ptr<ui::Image> background) const;
    ui::Font messageFont() const { return AccountLook::systemFont(device_, 13, 26); }
    // Centres the panel in the prompt's whole-point size and places the header in it; answers
    // the panel's frame.
    ui::Rect layoutPanel();
    // Held while an action calls out to observers or a delegate that may drop the prompt.
    std::shared_ptr<ui::View> keepAlive() { return weak_from_this().lock(); }

    AccountLook::DeviceClass device_;

private:
    std::shared_ptr<ui::ImageView> bgImg_;
    std::shared_ptr<ui::ImageView> topBgImg_;
    std::shared_ptr<ui::Label> topLabel_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Button> btnLeft_;
    std::shared_ptr<ui::Button> btnRight_;
    std::shared_ptr<ui::Button> btnClose_;
    std::shared_ptr<ui::ImageView> imgClose_;
};
