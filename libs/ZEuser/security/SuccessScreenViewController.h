#pragma once

#include <memory>

#include "libs/ZEuser/security/SuccessScreenView.h"
#include "platform/ui/ViewController.h"

// The controller of a success screen: owns its view and answers its one button by the view's
// configured action. No requests, no busy overlay. Main thread only.
class SuccessScreenViewController : public ui::ViewController {
public:
    static constexpr const char* kBoundPhoneTitle = "修改绑定手机";

    ~SuccessScreenViewController() override;

    // The button's action.
    void clickBtn();

protected:
    explicit SuccessScreenViewController(std::shared_ptr<SuccessScreenView> view);

    const std::shared_ptr<SuccessScreenView>& successView() const { return view_; }

private:
    void returnToBoundPhoneRoot();

    std::shared_ptr<SuccessScreenView> view_;
};
