#pragma once

#include <memory>

#include "libs/ZEuser/security/SecurityView.h"
#include "platform/ui/ImageView.h"

// The recovery hub: under the bar, one panel with two entries side by side, "找回账户" at the
// left and "找回密码" at the right, a thin divider between them. The panel sits lower on a
// portrait status bar; the bar has the device class's portrait height whatever the size.
// Pictures and fonts are chosen at creation by device class. Main thread only.
class RetrieveView : public SecurityView {
public:
    RetrieveView();

    const std::shared_ptr<ui::ImageView>& bgImg() const { return bgImg_; }
    const std::shared_ptr<ui::Button>& retrieveUserName() const { return retrieveUserName_; }
    const std::shared_ptr<ui::Button>& retrievePassword() const { return retrievePassword_; }
    const std::shared_ptr<ui::ImageView>& changePwdIcon() const { return changePwdIcon_; }
    const std::shared_ptr<ui::Label>& changePwdLabel() const { return changePwdLabel_; }
    const std::shared_ptr<ui::ImageView>& lineImg() const { return lineImg_; }
    const std::shared_ptr<ui::ImageView>& bindingIcon() const { return bindingIcon_; }
    const std::shared_ptr<ui::Label>& bindingLabel() const { return bindingLabel_; }
    const std::shared_ptr<ui::Button>& unsubscribeBtn() const { return unsubscribeBtn_; }

private:
    void layoutForm(const Pass& pass) override;
    std::shared_ptr<ui::ImageView> makePicture(const char* phoneName, const char* tabletName) const;
    std::shared_ptr<ui::Label> makeCaption(std::string text) const;
    std::shared_ptr<ui::Button> makeEntry(const std::shared_ptr<ui::ImageView>& icon,
                                          const std::shared_ptr<ui::Label>& caption) const;
    void placeEntry(ui::Button& entry, const ui::Rect& frame, ui::ImageView& icon,
                    ui::Label& caption, double captionWidth) const;

    std::shared_ptr<ui::ImageView> changePwdIcon_;
    std::shared_ptr<ui::Label> changePwdLabel_;
    std::shared_ptr<ui::ImageView> lineImg_;
    std::shared_ptr<ui::ImageView> bindingIcon_;
    std::shared_ptr<ui::Label> bindingLabel_;
    // Made and added, never placed nor wired: it never shows.
    std::shared_ptr<ui::Button> unsubscribeBtn_;
    std::shared_ptr<ui::ImageView> bgImg_;
    std::shared_ptr<ui::Button> retrieveUserName_;
    std::shared_ptr<ui::Button> retrievePassword_;
};
