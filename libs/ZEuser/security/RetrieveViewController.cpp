/*
 * Builds the recovery hub. The constructor creates the hub's view and both recovery screens once,
 * then routes each entry's TouchUpInside to findName or findPwd; the destructor removes those
 * targets again. Both actions go through open, which clears the chosen screen, sizes its view from
 * the window's root view through pushedFrame and pushes it on the hub's navigation controller.
 * setRequestSender hands one transport to both screens.
 */
#include "libs/ZEuser/security/RetrieveViewController.h"

#include "libs/ZEuser/RootView.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace {

// With a root frame of 320 by 480, pushedFrame gives (-20, 0, 280, 440).
constexpr double kPushedLeft = -20;
constexpr double kPushedShrink = 40;

}  // namespace

RetrieveViewController::RetrieveViewController()
    : view_(std::make_shared<RetrieveView>()),
      findNameVc_(SecurityViewController::make<FindUserNameViewController>()),
      findPwdVc_(SecurityViewController::make<FindPwdViewController>()) {
    view_->retrieveUserName()->addTarget(
        this, [this](ui::Control&) { findName(); }, ui::ControlEvent::TouchUpInside);
    view_->retrievePassword()->addTarget(
        this, [this](ui::Control&) { findPwd(); }, ui::ControlEvent::TouchUpInside);
    setView(view_);
}

RetrieveViewController::~RetrieveViewController() {
    view_->retrieveUserName()->removeTarget(this, ui::ControlEvent::TouchUpInside);
    view_->retrievePassword()->removeTarget(this, ui::ControlEvent::TouchUpInside);
}

void RetrieveViewController::setRequestSender(const std::shared_ptr<ServiceUserRequest>& sender) {
    findNameVc_->setRequestSender(sender);
    findPwdVc_->setRequestSender(sender);
}

void RetrieveViewController::findPwd() {
    open(findPwdVc_);
}

void RetrieveViewController::findName() {
    open(findNameVc_);
}

std::optional<ui::Rect> RetrieveViewController::pushedFrame() {
    const auto root = RootView::view();
    if (!root) return std::nullopt;
    const auto frame = root->frame();
    return ui::Rect(kPushedLeft, 0, frame.width() - kPushedShrink, frame.height() - kPushedShrink);
}

template <typename Screen>
void RetrieveViewController::open(const std::shared_ptr<Screen>& screen) {
    // Keeps the hub alive until open returns.
    auto keep = shared_from_this();
    screen->clearDate();
    // Without a root view the screen keeps the frame it had, only a log line tells of it, and the
    // push still happens.
    if (const auto frame = pushedFrame()) {
        screen->view()->setFrame(*frame);
    } else {
        ns::log("recovery hub: no window root view to size the screen by");
    }
    // Without a navigation controller nothing is pushed, so the tap has no visible effect.
    if (auto navigation = navigationController()) {
        navigation->pushViewController(screen, ui::Animated::Yes);
    }
}
