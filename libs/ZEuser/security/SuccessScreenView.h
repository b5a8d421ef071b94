#pragma once

#include <memory>

#include "libs/ZEuser/security/SecurityView.h"
#include "libs/ZEuser/security/SuccessScreenConfig.h"
#include "platform/ui/ImageView.h"

// The one-button success screens: the bar without a back button, a large picture, one or two
// lines and "确 定". The four screens are this view built from four configurations; what the
// button does is the controller's (SuccessScreenViewController). Main thread only.
class SuccessScreenView : public SecurityView {
public:
    explicit SuccessScreenView(const SuccessScreenConfig& config);

    const SuccessScreenConfig& config() const { return config_; }
    const std::shared_ptr<ui::ImageView>& logoImg() const { return logoImg_; }
    const std::shared_ptr<ui::Label>& tipSuccess() const { return tipSuccess_; }
    // Empty where the screen has no second line.
    const std::shared_ptr<ui::Label>& tipSuggest() const { return tipSuggest_; }
    const std::shared_ptr<ui::Button>& actionBtn() const { return actionBtn_; }

private:
    void layoutForm(const Pass& pass) override;
    std::shared_ptr<ui::Label> makeSuccessLabel(const SuccessLabel& look) const;
    // Places the element under `above` by the placement; answers the element.
    const ui::View& place(ui::View& element, const SuccessPlacement& placement,
                          const ui::View& above, const Pass& pass);

    SuccessScreenConfig config_;
    std::shared_ptr<ui::ImageView> logoImg_;
    std::shared_ptr<ui::Label> tipSuccess_;
    std::shared_ptr<ui::Label> tipSuggest_;
    std::shared_ptr<ui::Button> actionBtn_;
};
