#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "libs/ZEpay/ZE_PaySDKDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

// The payment library's one entry for the game: a full-screen view, hidden until an order
// arrives, that shows the payment centre. Created on first use and kept for the process; the
// game adds it over its main controller's view. The delegate and the presenting controller
// are not owned. Main thread only.
class ZE_PaySDK : public ui::View {
public:
    using Dictionary = std::map<std::string, std::string>;

    static std::shared_ptr<ZE_PaySDK> instance();

    // The keys in ascending order, each pair key=value with the value as it is, joined by "&".
    static std::string getMD5Str(const Dictionary& parameters);
    // MD5 of the text's UTF-8 bytes up to a first zero byte, as 32 upper-case hexadecimal
    // digits.
    static std::string getMD5(std::string_view text);

    ZE_PaySDK();

    // The controller whose navigation stack shows the card network's screen, and the scheme
    // by which the Alipay client app returns to the application.
    void setViewController(std::weak_ptr<ui::ViewController> controller, std::string appScheme);
    // Shows the payment centre for the order.
    void setValue(const Dictionary& order);
    // The payment result code of the URL by which the Alipay client app returned.
    int checkAlipayResult(const std::string& url);

    std::shared_ptr<ZE_PaySDKDelegate> ze_delegate() const { return delegate_.lock(); }
    void setZe_delegate(std::weak_ptr<ZE_PaySDKDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    std::weak_ptr<ui::ViewController> viewController_;
    std::string appScheme_;
    std::weak_ptr<ZE_PaySDKDelegate> delegate_;
};
