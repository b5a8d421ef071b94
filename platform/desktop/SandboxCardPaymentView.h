#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace desktop {

// The card network's payment screen as the sandbox plays it: the order's amount and three ways
// out (paid, refused, back). Laid out from its own size, and turned inside it so that it reads
// upright however the device is held: the payment centre leaves the screen in portrait while
// the player holds the device in landscape. Main thread only.
class SandboxCardPaymentView : public ui::View {
public:
    explicit SandboxCardPaymentView(const std::string& amount);

    const std::shared_ptr<ui::Button>& payButton() const { return pay_; }
    const std::shared_ptr<ui::Button>& refuseButton() const { return refuse_; }
    const std::shared_ptr<ui::Button>& backButton() const { return back_; }

    void layoutSubviews() override;

private:
    // The quarter turns between this view and the device as the player holds it.
    double turnToHeld() const;

    std::shared_ptr<ui::View> content_;
    std::shared_ptr<ui::Label> title_;
    std::shared_ptr<ui::Label> amount_;
    std::shared_ptr<ui::Button> pay_;
    std::shared_ptr<ui::Button> refuse_;
    std::shared_ptr<ui::Button> back_;
};

}  // namespace desktop
