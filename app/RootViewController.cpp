/*
 * Turns every payment outcome into one alert through alertResult, whether it comes from a library
 * callback or from an opened Alipay return URL. It also sets the view's rotation around the card
 * payment screen. viewDidLoad makes this controller the library's delegate and observes the pay
 * notification; viewDidUnload undoes both.
 */
#include "app/RootViewController.h"

#include <numbers>
#include <optional>

#include "app/PageCommand.h"
#include "libs/ZEpay/ZE_PaySDK.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Url.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/Screen.h"

namespace {

// The userBehavior value that marks the card payment screen opening; userBehavior ignores every
// other value.
constexpr int kCardScreenOpens = 0;

void showAlert(std::optional<std::string> title, std::optional<std::string> message) {
    std::make_shared<ui::AlertView>(std::move(title), std::move(message),
                                    std::weak_ptr<ui::AlertViewDelegate>(),
                                    ns::Bundle::main().localizedString("知道了"))
        ->show();
}

bool isAlipayReturn(const std::string& url) {
    const auto parsed = ns::Url::parse(url);
    // The scheme and the host must both match, so any other URL opened with the application's
    // scheme is not taken as an Alipay return.
    return parsed && parsed->scheme() == PageCommand::kScheme && parsed->host() == "safepay";
}

std::string valueFor(const std::map<std::string, std::string>& dictionary, const std::string& key) {
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? std::string() : found->second;
}

}  // namespace

unsigned RootViewController::supportedInterfaceOrientations() const {
    const auto top = topViewController();
    return top ? top->supportedInterfaceOrientations() : ui::kInterfaceOrientationMaskAll;
}

void RootViewController::viewDidLoad() {
    NavigationController::viewDidLoad();
    // shared_from_this needs the controller to be owned by a shared_ptr already. The cast gives
    // the library and the observer this controller's own type.
    auto self = std::static_pointer_cast<RootViewController>(shared_from_this());
    ZE_PaySDK::instance()->setZe_delegate(self);
    payObserver_ = ns::NotificationCenter::defaultCenter().addObserver(
        kPayNotification, nullptr,
        [weakSelf = std::weak_ptr<RootViewController>(self)](const ns::Notification& notification) {
            if (auto self = weakSelf.lock()) self->ZEpayNotification(notification);
        });
}

void RootViewController::viewDidUnload() {
    payObserver_.reset();
    ZE_PaySDK::instance()->setZe_delegate({});
    NavigationController::viewDidUnload();
}

void RootViewController::alertResult(int code) {
    switch (code) {
        case kZEPaySuccess: showAlert("充值成功", "祝您玩得尽兴！"); break;
        case kZEPayFailure: showAlert("充值失败", std::nullopt); break;
        case kZEPayAbnormal: showAlert("提示", "支付异常"); break;
        case kZEPayPending: showAlert("提示", "等待支付结果"); break;
        default: break;
    }
}

void RootViewController::unionpayResult(const std::map<std::string, std::string>& result) {
    // Card payment is over. Rotation comes back on, and the view gets the frame's height as its
    // width and its width as its height. It is then rotated by +pi/2 for landscape right and by
    // -pi/2 otherwise.
    shouldAutorotate_ = true;
    const auto& frame = ui::Screen::main().applicationFrame();
    view()->setBounds({0, 0, frame.height(), frame.width()});
    const bool landscapeRight =
        ui::Application::shared().statusBarOrientation() == ui::InterfaceOrientation::LandscapeRight;
    view()->setTransform(ui::Transform::rotation((landscapeRight ? 1 : -1) * std::numbers::pi / 2));

    // Only a code of exactly "1" is success. Otherwise the library's own result text is shown when
    // there is one, and the generic failure alert when there is none.
    if (valueFor(result, "code") == "1") {
        alertResult(kZEPaySuccess);
    } else if (const auto text = valueFor(result, "resultStr"); !text.empty()) {
        showAlert("充值失败", text);
    } else {
        alertResult(kZEPayFailure);
    }
}

void RootViewController::payStateClick(const std::map<std::string, std::string>& choice) {
    // Any choice other than "success", a missing one included, is shown as a failure.
    alertResult(valueFor(choice, "select") == "success" ? kZEPaySuccess : kZEPayFailure);
}

void RootViewController::checkResult(int code) { alertResult(code); }

void RootViewController::userBehavior(int behavior) {
    if (behavior != kCardScreenOpens) return;
    // Undoes the rotation set by unionpayResult: autorotation off, no transform, and the view back
    // to the application frame.
    shouldAutorotate_ = false;
    view()->setTransform(ui::Transform::identity());
    view()->setFrame(ui::Screen::main().applicationFrame());
}

void RootViewController::ZEpayNotification(const ns::Notification& notification) {
    const auto* url = std::any_cast<std::string>(&notification.object);
    if (!url || !isAlipayReturn(*url)) return;
    auto facade = ZE_PaySDK::instance();
    facade->setHidden(true);
    alertResult(facade->checkAlipayResult(*url));
}
