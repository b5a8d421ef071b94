#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/foundation/RunLoop.h"
#include "settings/AppSettings.h"

class BottomView;

namespace ui {
class ScrollView;
}

// The payment centre page's actions: taking an order in, the method requests that Alipay and
// the card network start, the hand-off to the card network's screen, the wait before the
// pay-doing panel once the Alipay client app has opened, the method pages' paging and the
// keyboard's dismissal. Every request goes out through `sendData`, which keeps it for the
// refresh link. Held by the page it serves, by reference. Main thread only.
class PageActions {
public:
    using Dictionary = std::map<std::string, std::string>;

    // How long the player is away in the Alipay client app before the pay-doing panel shows.
    static constexpr double kPayDoingDelay = 1.0;

    // The pay type a method request carries for a method code: the client app's "alipaysafe"
    // for "alipaywap", any other code as it is.
    static std::string methodPayType(std::string_view code);

    PageActions(BottomView& page, AppSettings settings)
        : page_(page), settings_(std::move(settings)) {}

    // A new order: the status panel waits while "sdkps" asks for its methods.
    void setShopInfo(const Dictionary& order);
    void getPayInfo(const Dictionary& order);
    void sendData(const std::string& body, const std::string& urlStr, const std::string& info);

    // "sdkmd" for the chosen method, or for the web cashier.
    void doAlipaySafe();
    void openUrlInWebView();
    // Pushes the card network's screen with the order of its method answer.
    void doUnionpay();
    // The Alipay client app has opened.
    void doPayAction();
    // The order ended before its pay-doing panel was due: the panel stays away.
    void cancelPayDoing() { payDoingTimer_.cancel(); }

    void removeTextFieldResponder();
    void scrollViewDidEndDragging(const ui::ScrollView& scrollView, bool decelerate);
    void scrollViewDidEndDecelerating(const ui::ScrollView& scrollView);

private:
    void sendMethodRequest(std::string_view paytype);

    BottomView& page_;
    const AppSettings settings_;
    ns::ScopedTimer payDoingTimer_;
};
