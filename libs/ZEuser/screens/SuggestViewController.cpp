/*
 * Builds the after-registration screen around its SuggestView and turns taps on the view's two
 * buttons into notifications on the default center. The constructor wires each button to a lambda
 * that captures this, and the destructor removes those targets again. The login path pops the
 * navigation stack to its root and then posts an object built from the current-account map as it
 * is at that moment.
 */
#include "libs/ZEuser/screens/SuggestViewController.h"

#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/OrderedEntries.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<SuggestViewController> SuggestViewController::create() {
    // The constructor is private, so std::make_shared cannot reach it. shared_from_this in
    // loginAction also needs the controller to be owned by a shared_ptr already.
    return std::shared_ptr<SuggestViewController>(new SuggestViewController());
}

SuggestViewController::SuggestViewController() : suggestView_(std::make_shared<SuggestView>()) {
    // The lambdas capture the raw this. The destructor's removeTarget calls are keyed by the same
    // this and detach them.
    suggestView_->binDingBtn()->addTarget(
        this, [this](ui::Control&) { binDingAction(); }, ui::ControlEvent::TouchUpInside);
    suggestView_->loginBtn()->addTarget(
        this, [this](ui::Control&) { loginAction(); }, ui::ControlEvent::TouchUpInside);
    setView(suggestView_);
}

SuggestViewController::~SuggestViewController() {
    suggestView_->binDingBtn()->removeTarget(this, ui::ControlEvent::TouchUpInside);
    suggestView_->loginBtn()->removeTarget(this, ui::ControlEvent::TouchUpInside);
}

void SuggestViewController::binDingAction() {
    ns::NotificationCenter::defaultCenter().post(kBindingNotification);
}

void SuggestViewController::loginAction() {
    // Going back takes this screen off its stack, which may hold the last reference to it.
    const auto keep = shared_from_this();
    if (auto navigation = navigationController())
        navigation->popToRootViewController(ui::Animated::Yes);
    ns::NotificationCenter::defaultCenter().post(kLoginNotification, loginObject());
}

nlohmann::json SuggestViewController::loginObject() {
    const auto map = UserInfo::getUserInfoMap();
    // With no map, the three lookups read this local default-constructed json instead.
    const nlohmann::json noMap;
    const nlohmann::json& account = map ? *map : noMap;
    return OrderedEntries::values({
        {"user_name", OrderedEntries::member(account, "user_name")},
        {"guid", OrderedEntries::member(account, "uesr_guid")},
        {"token_key", OrderedEntries::member(account, "service_token_key")},
    });
}
