#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "libs/ZEpay/ZE_PaySDKDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "settings/AppSettings.h"

class BottomView;
class ServiceRequest;
class TopView;

// The payment library's one entry for the game: a full-screen view, hidden until an order
// arrives, holding the payment centre's title bar and page over a patterned background. The
// page never calls the game: it reports to the facade, which decides when to hide itself, what
// to tell the game side and when to have the page emptied. The facade is shown only while the
// payment centre is open, so the game takes its taps back at every end of a payment.
//
// Created on first use with the build's settings and kept for the process; the game adds it
// over its main controller's view. It owns its background, title bar and page; the delegate and
// the presenting controller are not owned. Main thread only.
class ZE_PaySDK : public ui::View {
    struct Key {};

public:
    using Dictionary = std::map<std::string, std::string>;

    static constexpr double kTopBarHeight = 44;
    // What the facade tells the game side through userBehavior.
    static constexpr int kCardScreenOpens = 0;
    static constexpr int kPrepaidCardAccepted = 1;
    static constexpr int kCentreClosed = 2;
    static constexpr int kWebCashierShown = 3;

    static std::shared_ptr<ZE_PaySDK> instance();
    // Lets go of the process's facade; the next `instance` makes a new one (a test's process
    // starts each case afresh).
    static void resetInstance();
    // A facade of its own, talking to the pay server through `client`.
    static std::shared_ptr<ZE_PaySDK> create(const AppSettings& settings,
                                             std::shared_ptr<ServiceRequest> client);

    // The keys in ascending order, each pair key=value with the value as it is, joined by "&".
    static std::string getMD5Str(const Dictionary& parameters);
    // MD5 of the text's UTF-8 bytes up to a first zero byte, as 32 upper-case hexadecimal
    // digits.
    static std::string getMD5(std::string_view text);

    ZE_PaySDK(Key, const AppSettings& settings);

    // The page is made anew for other settings (the shell's own); nothing changes for the
    // settings in use.
    void setSettings(const AppSettings& settings);

    // The controller whose navigation stack shows the card network's screen, and the scheme
    // by which the Alipay client app returns to the application.
    void setViewController(std::weak_ptr<ui::ViewController> controller, std::string appScheme);
    // Shows the payment centre for the order.
    void setValue(const Dictionary& order);
    // The payment result code of the URL by which the Alipay client app returned.
    int checkAlipayResult(const std::string& url);

    std::shared_ptr<ZE_PaySDKDelegate> ze_delegate() const { return delegate_.lock(); }
    void setZe_delegate(std::weak_ptr<ZE_PaySDKDelegate> delegate) { delegate_ = std::move(delegate); }

    // Reports of the page.
    void selfSelectUnionpay();
    void selfUnionpayResult(const Dictionary& result);
    void selfPayState(const ns::Notification& notification);
    void selfCheckResult(const nlohmann::json& code);
    void selfUserPayCardSuccess();
    void selfuserDoAlipaywap();
    void selfClickFresh();
    void selfHiddenTopView();
    // "1" hides the back button, "0" shows it.
    void selfIsShowGobackBtn(const std::string& hidden);
    // The title bar's buttons.
    void clickLeftBtn();
    void clickRightBtn();

    void layoutSubviews() override;

    const std::shared_ptr<ui::ImageView>& background() const { return background_; }
    const std::shared_ptr<TopView>& top() const { return top_; }
    // The page is made at its first need (an order, an Alipay return): the game's launch does
    // not wait for a page that only a purchase shows.
    const std::shared_ptr<BottomView>& bom();

private:
    void wire();
    void observePanel();
    void makePage();
    void hideCentre();
    void setTopViewShown(bool shown);
    void tellBehavior(int behavior) const;

    AppSettings settings_;
    std::shared_ptr<ui::ImageView> background_;
    std::shared_ptr<TopView> top_;
    std::shared_ptr<BottomView> bom_;
    std::shared_ptr<ServiceRequest> client_;  // for the page still to be made
    std::weak_ptr<ZE_PaySDKDelegate> delegate_;
    std::weak_ptr<ui::ViewController> viewController_;
    std::string appScheme_;
    ns::ObserverToken payStateObserver_;
    ns::ObserverToken freshObserver_;
    ns::ObserverToken closeObserver_;
};
