/*
 * Answers the success screen's single button with the action set in the view's configuration. That
 * action either posts a notification or returns to the root of the bound-phone stack. The tap
 * target is registered with a lambda holding a raw `this`, so the destructor removes it under the
 * same key.
 */
#include "libs/ZEuser/security/SuccessScreenViewController.h"

#include "libs/ZEuser/security/SecurityNotifications.h"
#include "libs/ZEuser/security/TelStateHolder.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

SuccessScreenViewController::SuccessScreenViewController(std::shared_ptr<SuccessScreenView> view)
    : view_(std::move(view)) {
    // The lambda captures `this` without holding it, which is why the destructor removes the
    // target.
    view_->actionBtn()->addTarget(
        this, [this](ui::Control&) { clickBtn(); }, ui::ControlEvent::TouchUpInside);
    setView(view_);
}

SuccessScreenViewController::~SuccessScreenViewController() {
    view_->actionBtn()->removeTarget(this, ui::ControlEvent::TouchUpInside);
}

void SuccessScreenViewController::clickBtn() {
    // Observers and the pop may drop this screen.
    auto keep = shared_from_this();
    switch (view_->config().action) {
        case SuccessAction::Review:
            ns::NotificationCenter::defaultCenter().post(security_notifications::kReview);
            return;
        case SuccessAction::CloseView:
            ns::NotificationCenter::defaultCenter().post(security_notifications::kCloseView);
            return;
        case SuccessAction::BoundPhone:
            returnToBoundPhoneRoot();
            return;
    }
}

void SuccessScreenViewController::returnToBoundPhoneRoot() {
    const auto navigation = navigationController();
    if (!navigation) return;
    // The root's phone entry is retitled only when the root is a TelStateHolder. For any other
    // root, only the pop happens.
    const auto root = navigation->viewControllers().front();
    if (auto* holder = dynamic_cast<TelStateHolder*>(root.get()))
        holder->setTelState(kBoundPhoneTitle);
    // The pop comes after the retitle, so the root already shows the new title when it reappears.
    navigation->popToRootViewController(ui::Animated::Yes);
}
