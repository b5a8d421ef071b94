#pragma once

#include <map>
#include <memory>
#include <string>

#include "libs/ZEpay/ZE_PaySDKDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

// The navigation controller at the window's root, its bar hidden. It is the payment library's
// delegate while its view is loaded and turns every payment outcome into one alert; around the
// card network's payment screen it stays upright with autorotation off. Main thread only.
class RootViewController : public ui::NavigationController,
                           public ZE_PaySDKDelegate,
                           public ZE_PaySDKUnionpayResultDelegate,
                           public ZE_PaySDKPayStateDelegate {
public:
    // Posted for every URL another application opens us with; object the URL text.
    static constexpr const char* kPayNotification = "ZE_NOTIFICATION";

    using ui::NavigationController::NavigationController;

    bool shouldAutorotate() const override { return shouldAutorotate_; }
    void setShouldAutorotate(bool autorotates) { shouldAutorotate_ = autorotates; }
    // The top controller's answer; all orientations without one.
    unsigned supportedInterfaceOrientations() const override;

    void viewDidLoad() override;
    void viewDidUnload() override;

    // The alert of a payment result code; codes other than 0, 1, 2 and -1 show nothing.
    void alertResult(int code);

    void unionpayResult(const std::map<std::string, std::string>& result) override;
    void payStateClick(const std::map<std::string, std::string>& choice) override;
    void checkResult(int code) override;
    void userBehavior(int behavior) override;

    // An opened URL: the Alipay client app's return ("dizuvodova://safepay...") hides the
    // payment centre and shows the result of its check at once.
    void ZEpayNotification(const ns::Notification& notification);

private:
    bool shouldAutorotate_ = true;
    ns::ObserverToken payObserver_;
};
